/*
 * Gathers texts by key, merges sheets and lays the result out as a Table. Create and Merge keep
 * items in the order their keys first appear; ToTable sorts the keys and uses each key's position
 * as its row in every language column. Items are found by linear search, so the time grows with
 * the square of the number of keys.
 */
#include "orin/localization/Sheet.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "orin/localization/Ordinal.h"

namespace Orin::Localizations {

namespace {
template <class Items>
auto FindItem(Items& items, const std::string& key) {
  return std::find_if(items.begin(), items.end(), [&](const Sheet::Item& i) { return i.key == key; });
}
}  // namespace

Sheet Sheet::Create(const DoubleDictionary<std::string, std::string, std::string>& dictionary) {
  Sheet sheet;
  for (auto [language, key, text] : dictionary) {
    auto item = FindItem(sheet.items, key);
    if (item == sheet.items.end()) {
      sheet.items.push_back(Item{key, {}});
      // push_back may move the items, so the iterator is taken again.
      item = sheet.items.end() - 1;
    }
    item->pairs.push_back(Item::Pair{language, text});
  }
  return sheet;
}

// Texts found only in the target stay. If the target has English "Quit" for a key and the source
// has English "Exit" and a Japanese text, English becomes "Exit" and the Japanese pair is
// appended.
void Sheet::Merge(const Sheet& source) {
  for (const Item& from : source.items) {
    auto target = FindItem(items, from.key);
    if (target == items.end()) {
      items.push_back(Item{from.key, {}});
      target = items.end() - 1;
    }
    for (const Item::Pair& pair : from.pairs) {
      auto existing = std::find_if(target->pairs.begin(), target->pairs.end(),
                                   [&](const Item::Pair& p) { return p.language == pair.language; });
      if (existing != target->pairs.end()) {
        Engine::Log::Info("conflict : " + from.key + ", " + pair.language + ", [" + existing->text + " and " +
                          pair.text + "]");
        existing->text = pair.text;
      } else {
        target->pairs.push_back(pair);
      }
    }
  }
}

DoubleDictionary<LanguageCode, std::string, std::string> Sheet::CreateLanguageKeyTextDictionary(
    std::span<const LanguageCode> languages) const {
  DoubleDictionary<LanguageCode, std::string, std::string> dictionary;
  for (const Item& item : items) {
    for (const Item::Pair& pair : item.pairs) {
      auto code = TryParseLanguageCode(pair.language);
      // Filtered before Add, so repeated texts in a language not asked for raise no error.
      if (!code || std::find(languages.begin(), languages.end(), *code) == languages.end()) continue;
      try {
        dictionary.Add(*code, item.key, pair.text);
      } catch (const DuplicateKeyException&) {
        throw DuplicateKeyException("two " + pair.language + " texts for the key " + item.key);
      }
    }
  }
  return dictionary;
}

Table Sheet::ToTable(std::span<const LanguageCode> languages) const {
  auto sortedKeys = std::make_shared<Table::Keys>();
  // Two items may carry the same key with different languages; they share one row. A key with no
  // text in the wanted languages gets a row too.
  std::unordered_set<std::string> seen;
  for (const Item& item : items)
    if (seen.insert(item.key).second) sortedKeys->push_back(item.key);
  // Lookups search with this same order; sorting by bytes instead could make them miss keys.
  std::sort(sortedKeys->begin(), sortedKeys->end(), [](const std::string& a, const std::string& b) { return Ordinal::Less(a, b); });

  auto dictionary = CreateLanguageKeyTextDictionary(languages);

  using Words = std::vector<std::optional<std::string>>;
  std::vector<std::pair<LanguageCode, std::shared_ptr<Words>>> columns;
  for (auto [code, key, text] : dictionary) {
    auto column = std::find_if(columns.begin(), columns.end(), [code = code](const auto& c) { return c.first == code; });
    if (column == columns.end()) {
      // A column starts at full length with every word none, since Table needs columns as long as
      // the keys. With keys A and B and an English text only for B, the English column is none,
      // then the text.
      columns.emplace_back(code, std::make_shared<Words>(sortedKeys->size()));
      column = columns.end() - 1;
    }
    // The keys came from these very items, so the key is always found.
    auto at = std::find(sortedKeys->begin(), sortedKeys->end(), key);
    (*column->second)[static_cast<std::size_t>(at - sortedKeys->begin())] = text;
  }

  auto languageColumns = std::make_shared<Table::Columns>();
  for (auto& [code, words] : columns) languageColumns->push_back(Table::Language{code, std::move(words)});
  return Table(std::move(sortedKeys), std::move(languageColumns));
}

}  // namespace Orin::Localizations
