#pragma once
// A text to show, carried as what it is until it is shown: a literal, a table key or a table
// index, with named arguments whose values are texts of the same kind. Immutable; copies
// share the argument list.
//
//   auto hello = Orin::LocalizationKey::CreateRaw("確認");            // the same in every language
//   auto quit = Orin::LocalizationKey("Title.Quit");
//   auto won = Orin::LocalizationKey("Battle.Won", {{"{name}", Orin::LocalizationKey::CreateRaw("オリン")}});
//   label.SetText(won.Localize());
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orin/localization/LanguageCode.h"

namespace Orin {

class LocalizationKey {
 public:
  // (placeholder, value): every occurrence of the placeholder is replaced by the value's text.
  using Arg = std::pair<std::string, LocalizationKey>;
  using Args = std::vector<Arg>;

  // A text that brings its own translations and picks one when it is shown (the story's
  // lines): no table holds it, and what it shows may follow a setting of its own.
  class Source {
   public:
    virtual ~Source() = default;
    // The text to show while `language` is the interface language.
    virtual std::string Text(LanguageCode language) const = 0;
    // The language that text is written in.
    virtual LanguageCode TextLanguage(LanguageCode language) const = 0;
  };

  // Empty: localises to "".
  LocalizationKey() = default;
  static LocalizationKey CreateRaw(std::string rawString);
  static LocalizationKey Create(std::shared_ptr<const Source> source);
  explicit LocalizationKey(std::string key);
  explicit LocalizationKey(const char* key) : LocalizationKey(std::string(key)) {}
  LocalizationKey(std::string key, Args args);
  LocalizationKey(std::string key, std::shared_ptr<const Args> args);
  explicit LocalizationKey(std::int32_t index);
  LocalizationKey(std::int32_t index, Args args);
  LocalizationKey(std::int32_t index, std::shared_ptr<const Args> args);

  // In the current language. A literal is returned as it is, arguments and all.
  std::string Localize() const;
  // In the given language; argument values still follow the current language. A text the
  // table lacks in that language gives "".
  std::string Localize(LanguageCode language) const;
  bool Empty() const { return !hasRawString_ && !rawKey_ && !index_ && !source_; }
  // The language the shown text is written in, for a text that knows it (one with its own
  // translations, or a table's text); none for a literal.
  std::optional<LanguageCode> TextLanguage() const;

  bool hasRawString() const { return hasRawString_; }
  const std::string& rawString() const { return rawString_; }
  const std::optional<std::string>& rawKey() const { return rawKey_; }
  std::optional<std::int32_t> index() const { return index_; }
  const std::shared_ptr<const Args>& args() const { return args_; }

 private:
  bool hasRawString_ = false;
  std::string rawString_;
  std::optional<std::string> rawKey_;
  std::optional<std::int32_t> index_;
  std::shared_ptr<const Args> args_;
  std::shared_ptr<const Source> source_;
};

}  // namespace Orin
