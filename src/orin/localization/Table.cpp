/*
 * Looks texts up in parallel arrays: one sorted key list, and per language a list of optional
 * texts in the same order. A key is turned into a position by binary search, and that position is
 * read from the language's column. The remaining methods walk the columns to list the languages or
 * to measure and count their texts.
 */
#include "orin/localization/Table.h"

#include <algorithm>
#include <stdexcept>

#include "orin/common/DoubleDictionary.h"
#include "orin/localization/Ordinal.h"

namespace Orin::Localizations {

// Null arguments become empty lists, so the methods below dereference both pointers without a
// test.
Table::Table(std::shared_ptr<const Keys> sortedKeys, std::shared_ptr<const Columns> languages)
    : sortedKeys_(sortedKeys ? std::move(sortedKeys) : std::make_shared<const Keys>()),
      languages_(languages ? std::move(languages) : std::make_shared<const Columns>()) {}

const Table::Language* Table::FindColumn(LanguageCode language) const {
  for (const Language& column : *languages_)
    if (column.code == language) return &column;
  return nullptr;
}

std::optional<std::string> Table::Get(LanguageCode language, int index) const {
  // The index is checked before the language, so a bad index throws even when the column is
  // missing.
  if (index < 0 || static_cast<std::size_t>(index) >= sortedKeys_->size())
    throw std::out_of_range("table index " + std::to_string(index) + " is outside the " +
                            std::to_string(sortedKeys_->size()) + " keys");
  const Language* column = FindColumn(language);
  if (!column || !column->words) return std::nullopt;
  return column->words->at(static_cast<std::size_t>(index));
}

int Table::IndexOf(std::string_view key) const {
  auto it = std::lower_bound(sortedKeys_->begin(), sortedKeys_->end(), key,
                             [](const std::string& a, std::string_view b) { return Ordinal::Less(a, b); });
  // lower_bound gives the first key not less than the one sought: with keys a and c, looking for b
  // lands on c, and the comparison turns that into -1.
  if (it == sortedKeys_->end() || Ordinal::Compare(*it, key) != 0) return -1;
  return static_cast<int>(it - sortedKeys_->begin());
}

std::optional<std::string> Table::Get(LanguageCode language, std::string_view key) const {
  if (key.empty()) return std::string(key);
  int index = IndexOf(key);
  if (index < 0) return std::string(key);
  return Get(language, index);
}

std::vector<LanguageCode> Table::Languages() const {
  std::vector<LanguageCode> codes;
  codes.reserve(languages_->size());
  for (const Language& column : *languages_) codes.push_back(column.code);
  return codes;
}

std::size_t Table::GetTotalLength(LanguageCode language) const {
  const Language* column = FindColumn(language);
  if (!column) throw std::invalid_argument("the table has no column for language " + LanguageCodeName(language));
  // Lengths are in UTF-16 units, so a character above U+FFFF adds two; missing texts add nothing.
  std::size_t total = 0;
  if (column->words)
    for (const auto& word : *column->words)
      if (word && !word->empty()) total += Ordinal::Utf16Length(*word);
  return total;
}

std::map<LanguageCode, int> Table::WordCountMap() const {
  std::map<LanguageCode, int> counts;
  for (const Language& column : *languages_) {
    int n = 0;
    if (column.words)
      n = static_cast<int>(std::count_if(column.words->begin(), column.words->end(),
                                         [](const auto& w) { return w && !w->empty(); }));
    // emplace refuses a code already counted, which exposes a repeated column; FindColumn would
    // return the first one without notice.
    if (!counts.emplace(column.code, n).second)
      throw DuplicateKeyException("the table has two columns for language " + LanguageCodeName(column.code));
  }
  return counts;
}

}  // namespace Orin::Localizations
