#pragma once
// The read-only text store: sorted keys and one column of words per language. A table never
// copies what it is built from: the arrays are shared with the asset (or the sheet conversion)
// that made them, so a lookup works on the stored data itself.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orin/localization/LanguageCode.h"

namespace Orin::Localizations {

class Table {
 public:
  // One column; words[i] is the text of sortedKeys[i], none where the sheet had no text.
  struct Language {
    LanguageCode code;
    std::shared_ptr<const std::vector<std::optional<std::string>>> words;
  };
  using Keys = std::vector<std::string>;
  using Columns = std::vector<Language>;

  // Taken as they are: the keys must already be unique and in Ordinal order, and every
  // column as long as the keys (TableAsset checks what it reads from disk).
  Table(std::shared_ptr<const Keys> sortedKeys, std::shared_ptr<const Columns> languages);

  const std::shared_ptr<const Keys>& sortedKeys() const { return sortedKeys_; }
  const std::shared_ptr<const Columns>& languages() const { return languages_; }

  // The text of the key at index in the first column of that language; none when there is
  // no such column or no text. Throws out_of_range for an index outside the keys.
  std::optional<std::string> Get(LanguageCode language, int index) const;
  // An empty key comes back unchanged, and so does a key the table does not hold: a missing
  // key shows up as its own text. Otherwise as Get(language, index).
  std::optional<std::string> Get(LanguageCode language, std::string_view key) const;
  std::optional<std::string> Get(LanguageCode language, const char* key) const { return Get(language, std::string_view(key)); }
  std::optional<std::string> Get(LanguageCode language, const std::string& key) const { return Get(language, std::string_view(key)); }

  // The codes of the columns, in column order.
  std::vector<LanguageCode> Languages() const;
  // UTF-16 code units of the language's non-empty texts; invalid_argument without a column.
  std::size_t GetTotalLength(LanguageCode language) const;
  // Non-empty texts per column; DuplicateKeyException when two columns share a code.
  std::map<LanguageCode, int> WordCountMap() const;

  // The index of the key, or -1.
  int IndexOf(std::string_view key) const;

 private:
  const Language* FindColumn(LanguageCode language) const;

  std::shared_ptr<const Keys> sortedKeys_;
  std::shared_ptr<const Columns> languages_;
};

}  // namespace Orin::Localizations
