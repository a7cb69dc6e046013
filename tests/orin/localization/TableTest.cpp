/*
 * Checks the translation table from its parts to its stored form. A table is one sorted key array
 * plus one column of optional texts per language, matched by index, so lookups depend on the key
 * order and on columns as long as the key array. The tests build tables directly or through a
 * Sheet, which does the sorting, then pass them through TableAsset and JSON. Reading has to refuse
 * input that breaks those rules, because a lookup would otherwise miss keys or run off a column.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orin/common/DoubleDictionary.h"
#include "orin/localization/Ordinal.h"
#include "orin/localization/Sheet.h"
#include "orin/localization/Table.h"
#include "orin/localization/TableAsset.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

// Keys "a" and "b"; Japanese has both, English only "a".
Table SmallTable() {
  auto keys = std::make_shared<Table::Keys>(Table::Keys{"a", "b"});
  auto ja = std::make_shared<std::vector<std::optional<std::string>>>(
      std::vector<std::optional<std::string>>{"あ", "い"});
  // Texts match keys by position: the empty optional at index 1 belongs to "b". It differs from an
  // empty string, which would be a text.
  auto en = std::make_shared<std::vector<std::optional<std::string>>>(
      std::vector<std::optional<std::string>>{"A", std::nullopt});
  auto columns = std::make_shared<Table::Columns>(
      Table::Columns{{LanguageCode::Japanese, ja}, {LanguageCode::English, en}});
  return Table(keys, columns);
}

TEST(Table, LookupsFallBackToTheKeyOrToNone) {
  const Table table = SmallTable();
  EXPECT_EQ(table.Get(LanguageCode::Japanese, "b"), "い");
  EXPECT_EQ(table.Get(LanguageCode::English, "a"), "A");
  EXPECT_EQ(table.Get(LanguageCode::English, "missing"), "missing") << "a missing key shows as itself";
  EXPECT_EQ(table.Get(LanguageCode::English, ""), "") << "an empty key comes back unchanged";
  EXPECT_EQ(table.Get(LanguageCode::English, "b"), std::nullopt) << "a present key without text";
  EXPECT_EQ(table.Get(LanguageCode::ChineseSimplified, "a"), std::nullopt) << "a language without a column";
  // The integer overload takes a position in the sorted keys, so 1 means "b". With two keys the
  // valid range is 0 to 1; outside it the call throws instead of answering with none.
  EXPECT_EQ(table.Get(LanguageCode::Japanese, 1), "い");
  EXPECT_EQ(table.Get(LanguageCode::ChineseSimplified, 0), std::nullopt);
  EXPECT_THROW(table.Get(LanguageCode::Japanese, 2), std::out_of_range);
  EXPECT_THROW(table.Get(LanguageCode::Japanese, -1), std::out_of_range);
  EXPECT_EQ(table.Languages(), (std::vector<LanguageCode>{LanguageCode::Japanese, LanguageCode::English}));
}

TEST(Table, CountsAndLengthsSkipAbsentAndEmptyTexts) {
  auto keys = std::make_shared<Table::Keys>(Table::Keys{"a", "b", "c", "d"});
  // "😀" is one surrogate pair: two UTF-16 units.
  auto en = std::make_shared<std::vector<std::optional<std::string>>>(
      std::vector<std::optional<std::string>>{"ab", "", std::nullopt, "x😀"});
  Table table(keys, std::make_shared<Table::Columns>(Table::Columns{{LanguageCode::English, en}}));
  // "ab" gives 2, the empty and the absent text 0, and the last one 1 + 2, so 5 in all. Just the
  // two texts with content count as words, hence 2 below.
  EXPECT_EQ(table.GetTotalLength(LanguageCode::English), 5u);
  EXPECT_EQ(table.WordCountMap(), (std::map<LanguageCode, int>{{LanguageCode::English, 2}}));
  // Unlike Get, which answers none for a language without a column, the total throws.
  EXPECT_THROW(table.GetTotalLength(LanguageCode::Japanese), std::invalid_argument);

  // Columns can hold one language twice, but a map by language cannot, so the count refuses it
  // instead of dropping a column.
  Table twice(keys, std::make_shared<Table::Columns>(
                        Table::Columns{{LanguageCode::English, en}, {LanguageCode::English, en}}));
  EXPECT_THROW(twice.WordCountMap(), DuplicateKeyException);
}

TEST(Ordinal, SortsByUtf16CodeUnits) {
  Sheet sheet;
  // Added out of order on purpose: ToTable has to sort. The code units are 0x42 for "B", 0x61 for
  // "a" and 0x62 for "b".
  for (const char* key : {"b", "B", "a"}) sheet.items.push_back({key, {{"English", key}}});
  const Table table = sheet.ToTable(std::vector{LanguageCode::English});
  EXPECT_EQ(*table.sortedKeys(), (Table::Keys{"B", "a", "b"})) << "upper-case Latin sorts before lower-case";

  // In UTF-16 a character above U+FFFF (a surrogate pair) sorts before U+FF01, unlike in
  // UTF-8 byte order; the lookup must still find both.
  EXPECT_LT(Ordinal::Compare("😀", "！"), 0);
  // The emoji starts with the unit 0xD83D, below 0xFF01. As UTF-8 their first bytes are 0xF0 and
  // 0xEF, which gives the opposite order, so a plain byte comparison would fail here.
  EXPECT_GT(Ordinal::Compare("！", "😀"), 0);
  EXPECT_LT(Ordinal::Compare("ab", "abc"), 0);
  EXPECT_EQ(Ordinal::Compare("鍵", "鍵"), 0);
  // Neither byte is valid UTF-8. If both were decoded to the same replacement character they would
  // compare equal, and two keys would become one.
  EXPECT_NE(Ordinal::Compare("\xFF", "\xFE"), 0) << "different malformed bytes are still different keys";
  Sheet wide;
  for (const char* key : {"！", "😀", "z"}) wide.items.push_back({key, {{"English", std::string("t") + key}}});
  const Table t = wide.ToTable(std::vector{LanguageCode::English});
  EXPECT_EQ(*t.sortedKeys(), (Table::Keys{"z", "😀", "！"}));
  // Each text contains its own key, so a search that lands on a neighbour shows up as a wrong
  // text.
  for (const char* key : {"！", "😀", "z"}) EXPECT_EQ(t.Get(LanguageCode::English, key), std::string("t") + key);
}

TEST(TableAsset, SharesItsArraysWithTheTable) {
  const Table table = SmallTable();
  TableAsset asset;
  asset.SetTable(table);
  const Table back = asset.Table();
  // Compares addresses, not contents: an equal copy of the arrays would fail. Setting the returned
  // table again must keep the same arrays too.
  EXPECT_EQ(back.sortedKeys().get(), table.sortedKeys().get());
  EXPECT_EQ(back.languages().get(), table.languages().get());
  asset.SetTable(back);
  EXPECT_EQ(asset.sortedKeys.get(), table.sortedKeys().get());
  EXPECT_EQ(asset.languages.get(), table.languages().get());
}

TEST(TableAsset, JsonKeepsFieldOrderAndAbsentWords) {
  TableAsset asset;
  asset.SetTable(SmallTable());
  const std::string text = asset.ToJson();
  // The order is checked in the raw text because the parsed object sorts its fields by name and
  // would no longer show it.
  EXPECT_LT(text.find("\"sortedKeys\""), text.find("\"languages\""));
  auto json = nlohmann::json::parse(text);
  EXPECT_TRUE(json["languages"][1]["words"][1].is_null()) << "no text stays absent, not empty";

  auto read = TableAsset::FromJson(json);
  const Table table = read->Table();
  EXPECT_EQ(*table.sortedKeys(), (Table::Keys{"a", "b"}));
  EXPECT_EQ(table.Get(LanguageCode::English, "b"), std::nullopt);
  EXPECT_EQ(table.Get(LanguageCode::Japanese, "b"), "い");
}

TEST(TableAsset, RejectsWhatTheLookupCouldNotSearch) {
  // The cases run from a wrong root, missing fields and wrong types to unsorted or repeated keys,
  // which a search in sorted order cannot handle, and to columns that are absent, repeated, or
  // shorter or longer than the key array.
  const char* broken[] = {
      R"([1, 2])",
      R"({"languages": []})",
      R"({"sortedKeys": ["a"], "languages": {}})",
      R"({"sortedKeys": ["b", "a"], "languages": []})",
      R"({"sortedKeys": ["a", "a"], "languages": []})",
      R"({"sortedKeys": [1], "languages": []})",
      R"({"sortedKeys": ["a", "b"], "languages": [{"code": 10, "words": ["x"]}]})",
      R"({"sortedKeys": ["a"], "languages": [{"code": "en", "words": ["x"]}]})",
      R"({"sortedKeys": ["a"], "languages": [{"code": 10, "words": [3]}]})",
      R"({"sortedKeys": ["a"], "languages": [{"code": 10}]})",
      // Found by fuzzing: accepted on read, they blanked every label or failed at a later lookup.
      R"({"sortedKeys": ["a"], "languages": []})",
      R"({"sortedKeys": ["a"], "languages": [{"code": 10, "words": ["x"]}, {"code": 10, "words": ["y"]}]})",
      R"({"sortedKeys": ["a"], "languages": [{"code": 10, "words": ["x", "y"]}]})",
  };
  // Each text is valid JSON, so the parse inside the macro succeeds and the exception has to come
  // from FromJson.
  for (const char* text : broken) EXPECT_THROW(TableAsset::FromJson(nlohmann::json::parse(text)), std::runtime_error) << text;
  // The JSON library's own parse error is not a std::runtime_error, so Read has to translate it
  // for this check to hold.
  const std::string notJson = "{ nope";
  EXPECT_THROW(TableAsset::Read(std::vector<std::uint8_t>(notJson.begin(), notJson.end()), "TableAsset"),
               std::runtime_error);
}

}  // namespace
