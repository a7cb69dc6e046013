#pragma once
// The editable form of a table: keys, each with (language name, text) pairs, as a
// spreadsheet exports them. Sheets from several sources are merged, then turned into a Table
// for the languages a build wants. Tooling only; the game reads the finished Table.
#include <span>
#include <string>
#include <vector>

#include "orin/common/DoubleDictionary.h"
#include "orin/localization/LanguageCode.h"
#include "orin/localization/Table.h"

namespace Orin::Localizations {

class Sheet {
 public:
  struct Item {
    struct Pair {
      std::string language;  // "Japanese", "English", ... as LanguageCode names them
      std::string text;
    };
    std::string key;
    std::vector<Pair> pairs;
  };

  std::vector<Item> items;

  // From (language name, key, text), in the dictionary's order.
  static Sheet Create(const DoubleDictionary<std::string, std::string, std::string>& languageKeyTextDictionary);

  // The source wins: a language the target already has for a key is overwritten, with a
  // "conflict : " line in the log (also when both texts are the same).
  void Merge(const Sheet& source);

  // (code, key, text) for the pairs whose language is one of these; pairs with other or
  // misspelt language names are skipped. DuplicateKeyException for a second text of the same
  // key and language.
  DoubleDictionary<LanguageCode, std::string, std::string> CreateLanguageKeyTextDictionary(
      std::span<const LanguageCode> languages) const;

  // Columns come in the order their language first occurs in the sheet, not in the order
  // asked for; a language without any text gets no column.
  Table ToTable(std::span<const LanguageCode> languages) const;
};

}  // namespace Orin::Localizations
