/*
 * Turns the stored localisation JSON into shared key and word arrays, and writes them back out.
 * Read parses the bytes and hands the result to FromJson, which checks the shape, the key order
 * and the columns before it builds an asset; ToJson walks the same arrays in the other direction.
 * Keys and words are tied only by position, so word i of a column belongs to key i.
 */
#include "orin/localization/TableAsset.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "orin/localization/Ordinal.h"

namespace Orin::Localizations {

namespace {
// It never returns, so the code after a failed check may dereference the iterator that was tested.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("broken localisation table: " + what); }
}  // namespace

std::shared_ptr<TableAsset> TableAsset::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) Fail("not a JSON object");
  auto keysIt = json.find("sortedKeys");
  auto languagesIt = json.find("languages");
  if (keysIt == json.end() || !keysIt->is_array()) Fail("sortedKeys is not a list");
  if (languagesIt == json.end() || !languagesIt->is_array()) Fail("languages is not a list");

  auto keys = std::make_shared<Table::Keys>();
  keys->reserve(keysIt->size());
  for (const auto& key : *keysIt) {
    if (!key.is_string()) Fail("a key is not a string");
    keys->push_back(key.get<std::string>());
    // A result of 0 is a repeat and a positive one a wrong order, so A, C, B stops at B, and A, A
    // at the second A.
    if (keys->size() > 1 && Ordinal::Compare((*keys)[keys->size() - 2], keys->back()) >= 0)
      Fail("the keys are not sorted and unique at \"" + keys->back() + "\"");
  }

  // Without a language every label would be blank; the game falls back to showing the keys.
  if (languagesIt->empty()) Fail("it has no languages");
  auto columns = std::make_shared<Table::Columns>();
  for (const auto& language : *languagesIt) {
    if (!language.is_object()) Fail("a language is not an object");
    auto code = language.find("code");
    auto words = language.find("words");
    if (code == language.end() || !code->is_number_integer()) Fail("a language has no integer code");
    if (words == language.end() || !words->is_array()) Fail("a language has no list of words");
    // Read as 64 bits first, so that 3000000000 is refused here instead of being narrowed into
    // some other language's code.
    const auto value = code->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail("a language code is out of range");
    const auto languageCode = static_cast<LanguageCode>(static_cast<std::int32_t>(value));
    for (const auto& column : *columns)
      if (column.code == languageCode) Fail("it has two columns for language " + LanguageCodeName(languageCode));
    if (words->size() != keys->size())
      Fail("language " + LanguageCodeName(languageCode) + " has " + std::to_string(words->size()) + " words for " +
           std::to_string(keys->size()) + " keys");
    auto list = std::make_shared<std::vector<std::optional<std::string>>>();
    list->reserve(words->size());
    for (const auto& word : *words) {
      // Null stays distinct from an empty string: it becomes an empty optional, which ToJson
      // writes back as null.
      if (word.is_null()) list->emplace_back();
      else if (word.is_string()) list->emplace_back(word.get<std::string>());
      else Fail("a word of language " + LanguageCodeName(languageCode) + " is neither text nor null");
    }
    columns->push_back(Table::Language{languageCode, std::move(list)});
  }

  auto asset = std::make_shared<TableAsset>();
  asset->sortedKeys = std::move(keys);
  asset->languages = std::move(columns);
  return asset;
}

std::shared_ptr<TableAsset> TableAsset::Read(const std::vector<std::uint8_t>& bytes, const std::string&) {
  // The last argument makes a syntax error yield a discarded value instead of nlohmann's own
  // exception, so callers get the same std::runtime_error as for a wrong shape.
  nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) Fail("not JSON");
  return FromJson(json);
}

std::string TableAsset::ToJson() const {
  // The plain json type would sort its fields by name and put languages before sortedKeys.
  nlohmann::ordered_json json;
  json["sortedKeys"] = *sortedKeys;
  auto& list = json["languages"] = nlohmann::ordered_json::array();
  for (const auto& column : *languages) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    if (column.words)
      for (const auto& word : *column.words) words.push_back(word ? nlohmann::ordered_json(*word) : nullptr);
    nlohmann::ordered_json language;
    language["code"] = static_cast<std::int32_t>(column.code);
    language["words"] = std::move(words);
    list.push_back(std::move(language));
  }
  return json.dump(2) + "\n";
}

}  // namespace Orin::Localizations
