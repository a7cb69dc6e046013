/*
 * Follows localized texts from a two-key dictionary or tab-separated text into a Sheet, and from
 * there into a sorted lookup Table. A Sheet is a list of items, one key each, holding pairs of
 * language name and text. Language names stay plain strings until ToTable turns them into
 * LanguageCode columns, so that step is where unknown languages drop out and doubled texts are
 * refused. Merge joins two sheets before that step. The last test sends the game's own table.tsv
 * from the source directory down the whole path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "orin/common/DoubleDictionary.h"
#include "orin/localization/LocalizationSetting.h"
#include "orin/localization/Sheet.h"
#include "orin/localization/SheetTsv.h"
#include "support/TestApp.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

using Pairs = std::vector<Sheet::Item::Pair>;

TEST(DoubleDictionary, EnumeratesInInsertionOrderAndRefusesDuplicates) {
  DoubleDictionary<std::string, std::string, int> d;
  d.Add("ja", "b", 1);
  d.Add("en", "a", 2);
  d.Add("ja", "a", 3);
  EXPECT_THROW(d.Add("ja", "b", 9), DuplicateKeyException);
  std::vector<std::tuple<std::string, std::string, int>> seen;
  for (auto [k1, k2, v] : d) seen.emplace_back(k1, k2, v);
  // Outer keys come in order of first use and inner keys in order of adding, so the late ("ja",
  // "a") is listed ahead of ("en", "a").
  EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, int>>{{"ja", "b", 1}, {"ja", "a", 3}, {"en", "a", 2}}));
  EXPECT_EQ(*d.Find("ja", "b"), 1) << "the first value is kept";

  // The enumerator starts before the first entry, so MoveNext has to come before Current. It
  // cannot be rewound.
  auto e = d.GetEnumerator();
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(std::get<2>(e.Current()), 1);
  EXPECT_THROW(e.Reset(), std::logic_error);
}

TEST(Sheet, CreateGroupsPairsByKeyInDictionaryOrder) {
  DoubleDictionary<std::string, std::string, std::string> d;
  d.Add("Japanese", "k1", "一");
  d.Add("Japanese", "k2", "二");
  d.Add("English", "k2", "two");
  // Items follow the first appearance of their key: Japanese gives k1 and k2, then the English k2
  // joins the existing item as its second pair.
  const Sheet sheet = Sheet::Create(d);
  ASSERT_EQ(sheet.items.size(), 2u);
  EXPECT_EQ(sheet.items[0].key, "k1");
  ASSERT_EQ(sheet.items[1].pairs.size(), 2u);
  EXPECT_EQ(sheet.items[1].pairs[1].language, "English");
  EXPECT_EQ(sheet.items[1].pairs[1].text, "two");
}

TEST(Sheet, MergeLetsTheSourceWinAndLogsEachConflict) {
  Sheet target;
  target.items.push_back({"yes", {{"Japanese", "はい"}, {"English", "Yes"}}});
  target.items.push_back({"keep", {{"English", "Kept"}}});
  Sheet source;
  source.items.push_back({"yes", {{"English", "OK"}, {"ChineseSimplified", "是"}}});
  source.items.push_back({"new", {{"English", "New"}}});
  source.items.push_back({"keep", {{"English", "Kept"}}});

  Engine::LogCapture log;
  // A conflict depends on key and language alone. English "Yes" gives way to "OK" and is logged
  // with the old text first, while ChineseSimplified exists only in the source and is added
  // without a log line.
  target.Merge(source);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"conflict : yes, English, [Yes and OK]",
                                                   "conflict : keep, English, [Kept and Kept]"}))
      << "equal texts are reported too";
  ASSERT_EQ(target.items.size(), 3u);
  EXPECT_EQ(target.items[0].pairs[0].text, "はい");
  EXPECT_EQ(target.items[0].pairs[1].text, "OK");
  EXPECT_EQ(target.items[0].pairs[2].language, "ChineseSimplified");
  EXPECT_EQ(target.items[1].key, "keep") << "untouched items keep their place";
  // A key the target lacks goes to the end, even though the source lists "new" before "keep".
  EXPECT_EQ(target.items[2].key, "new");
}

TEST(Sheet, ToTableMakesColumnsOnlyForRequestedLanguagesWithText) {
  Sheet sheet;
  sheet.items.push_back({"only-ja", {{"Japanese", "日本語だけ"}}});
  sheet.items.push_back({"both", {{"Japanese", "両方"}, {"English", "Both"}, {"english", "x"}, {"French", "Les deux"}}});
  sheet.items.push_back({"both", {}});  // a repeated key without texts is harmless

  const Table en = sheet.ToTable(std::vector{LanguageCode::English});
  EXPECT_EQ(en.Languages(), std::vector{LanguageCode::English});
  // Every item gives a key, even one without text in a requested language, so "only-ja" keeps a
  // row and the English column has two slots, one of them without text.
  EXPECT_EQ(*en.sortedKeys(), (Table::Keys{"both", "only-ja"}));
  EXPECT_EQ(en.languages()->front().words->size(), 2u);
  EXPECT_EQ(en.Get(LanguageCode::English, "both"), "Both") << "the misspelt and the unknown language are ignored";
  EXPECT_EQ(en.Get(LanguageCode::English, "only-ja"), std::nullopt);

  // Columns follow the sheet, not the order asked for; a language without text has none.
  const Table all = sheet.ToTable(LocalizationSetting().languages);
  EXPECT_EQ(all.Languages(), (std::vector{LanguageCode::Japanese, LanguageCode::English}));
}

TEST(Sheet, ToTableRefusesTwoTextsForOneKeyAndLanguage) {
  Sheet once;
  // Both shapes, two pairs in one item and two items with one key, aim at the same table cell, so
  // both must throw.
  once.items.push_back({"k", {{"English", "a"}, {"English", "b"}}});
  EXPECT_THROW(once.ToTable(std::vector{LanguageCode::English}), DuplicateKeyException);
  Sheet split;
  split.items.push_back({"k", {{"English", "a"}}});
  split.items.push_back({"k", {{"English", "b"}}});
  EXPECT_THROW(split.ToTable(std::vector{LanguageCode::English}), DuplicateKeyException);
  EXPECT_NO_THROW(split.ToTable(std::vector{LanguageCode::Japanese})) << "only requested languages count";
}

TEST(SheetTsv, ReadsCellsEscapesAndEmptyCells) {
  // The input mixes a UTF-8 byte order mark, CRLF and LF line ends, a comment ahead of the header
  // and a blank line; none of these may reach a key, a language name or a text. The doubled
  // backslashes put a real backslash and letter into the text, which the reader turns into a line
  // break or a tab.
  const Sheet sheet = SheetTsv::Read(
      "\xEF\xBB\xBF# comment\r\n"
      "key\tJapanese\tEnglish\r\n"
      "\n"
      "a\t一行目\\n二行目\tTab\\there\n"
      "b\t\tOnly English\n"
      "c\tだけ\n",
      "test.tsv");
  const Table table = sheet.ToTable(std::vector{LanguageCode::Japanese, LanguageCode::English});
  EXPECT_EQ(table.Get(LanguageCode::Japanese, "a"), "一行目\n二行目");
  EXPECT_EQ(table.Get(LanguageCode::English, "a"), "Tab\there");
  EXPECT_EQ(table.Get(LanguageCode::Japanese, "b"), std::nullopt) << "an empty cell is no text";
  EXPECT_EQ(table.Get(LanguageCode::English, "c"), std::nullopt) << "a short row is no text";
}

TEST(SheetTsv, ErrorsNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\tJapanese\n", "test.tsv:1:"},
      {"key\tJapanese\tJapanese\n", "test.tsv:1:"},
      {"key\tJapanese\nk\tx\nk\ty\n", "test.tsv:3:"},
      {"key\tJapanese\nk\tx\ty\n", "test.tsv:2:"},
      {"key\tJapanese\n\tx\n", "test.tsv:2:"},
      {"key\tJapanese\nk\tbad\\q\n", "test.tsv:2:"},
      {"# only a comment\n", "test.tsv:"},
  };
  for (auto [text, where] : cases) {
    try {
      SheetTsv::Read(text, "test.tsv");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can match only at the start, so the message must begin with the
      // place and not merely contain it.
      EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    }
  }
}

// Every screen label the game places must have a text in all four languages.
TEST(GameTable, EveryScreenLabelHasFourTexts) {
  // Binary mode hands the line ends to the reader unchanged on every platform.
  std::ifstream in(Testing::SourceDir() / "assets-src" / "localization" / "table.tsv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const Table table = SheetTsv::Read(text.str(), "table.tsv").ToTable(LocalizationSetting().languages);
  const char* keys[] = {
      "Title.Chapter1", "Title.Chapter2", "Title.Chapter3", "Title.Recollection", "Title.Album",
      "Title.Settings", "Title.Quit", "Config.Music", "Config.Sound", "Config.Voice",
      "Config.AutoPlaySpeed", "Config.Language", "Config.Glasses", "Config.Credit", "Config.Close",
      "Novel.Auto", "Novel.StopAuto", "Novel.Back", "Novel.Hide", "Novel.Settings", "Novel.Quit",
      "Novel.Copy", "Battle.Retry", "Battle.Title", "Battle.Auto", "Loading",
  };
  for (LanguageCode code : LocalizationSetting().languages)
    for (const char* key : keys) {
      // This check must come before Get, which returns the key itself when the key is missing;
      // without it an absent label would pass as non-empty text.
      ASSERT_GE(table.IndexOf(key), 0) << key;
      auto word = table.Get(code, key);
      EXPECT_TRUE(word && !word->empty()) << key << " in " << LanguageCodeName(code);
    }
}

}  // namespace
