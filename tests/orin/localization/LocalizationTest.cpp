/*
 * Checks lookups by key and by index, the replacement of arguments, and the rules for loading and
 * for the default language, without an app. Localization is shared static state, so a test that
 * looks something up first installs its own loader with Create. The loader runs at the first
 * lookup that needs the table and may set the language while it runs; counting its calls shows
 * when that happens.
 */
#include <gtest/gtest.h>

#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/localization/Sheet.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

// name and place are keys of their own as well as placeholders in greet, and the text of place
// contains {name} again; the argument tests build on this. ja-only has no English text.
Table TestTable() {
  Sheet sheet;
  sheet.items.push_back({"greet", {{"Japanese", "こんにちは、{name}。{place}へようこそ"}, {"English", "Hello, {name}. Welcome to {place}"}}});
  sheet.items.push_back({"name", {{"Japanese", "オリン"}, {"English", "Orin"}}});
  sheet.items.push_back({"place", {{"Japanese", "{name}の家"}, {"English", "{name}'s house"}}});
  sheet.items.push_back({"ja-only", {{"Japanese", "日本語"}}});
  return sheet.ToTable(std::vector{LanguageCode::Japanese, LanguageCode::English});
}

// A localisation whose loader counts its calls and, like the game's, applies a language.
struct Fixture : ::testing::Test {
  int loads = 0;
  void SetUp() override {
    Localization::Create(
        [this]() -> std::optional<Table> {
          ++loads;
          // Set during the load, so it overrides a language chosen before the first lookup.
          Localization::SetCurrentLanguage(LanguageCode::English);
          return TestTable();
        },
        LanguageCode::Japanese);
  }
};

using LocalizationKeys = Fixture;

TEST_F(LocalizationKeys, LiteralsAndEmptyKeysNeverReachTheTable) {
  const auto raw = LocalizationKey::CreateRaw("確認");
  EXPECT_EQ(raw.Localize(), "確認");
  for (LanguageCode code : {LanguageCode::Japanese, LanguageCode::English, LanguageCode::ChineseSimplified})
    EXPECT_EQ(raw.Localize(code), "確認");
  const LocalizationKey empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_FALSE(raw.Empty());
  EXPECT_EQ(empty.Localize(), "");
  EXPECT_EQ(Localization::Get(""), "");
  EXPECT_EQ(loads, 0);
  // A raw argument does not make the outer key raw: x is still a key for the table.
  const LocalizationKey rawWithArg(std::string("x"), {{"x", LocalizationKey::CreateRaw("y")}});
  EXPECT_FALSE(rawWithArg.hasRawString());
}

TEST_F(LocalizationKeys, KeysIndicesAndMissingTexts) {
  EXPECT_EQ(LocalizationKey("name").Localize(), "Orin") << "the first lookup applies the loader's language";
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);
  EXPECT_EQ(LocalizationKey("name").Localize(LanguageCode::Japanese), "オリン");
  // An unknown key comes back as itself, while a known key without a text in this language gives
  // an empty string. Get reports that second case as nullopt.
  EXPECT_EQ(LocalizationKey("no.such.key").Localize(), "no.such.key");
  EXPECT_EQ(LocalizationKey("ja-only").Localize(), "") << "a missing text shows nothing";
  EXPECT_EQ(Localization::Get("ja-only"), std::nullopt);
  EXPECT_EQ(Localization::Get(LanguageCode::ChineseTraditional, "name"), std::nullopt);
  // This table is built apart from the loaded one but from the same rows, so the index fits both.
  // The direct call does not go through the loader and leaves the count at 1.
  const int index = TestTable().IndexOf("name");
  EXPECT_EQ(LocalizationKey(index).Localize(LanguageCode::Japanese), "オリン");
  EXPECT_EQ(Localization::Get(index), "Orin");
  EXPECT_EQ(loads, 1) << "the table is loaded once";
  EXPECT_EQ(Localization::Languages(), (std::vector{LanguageCode::Japanese, LanguageCode::English}));
}

TEST_F(LocalizationKeys, ArgumentsReplaceInOrderAndFollowTheCurrentLanguage) {
  // The first value brings in the second placeholder, which is replaced as well; the value
  // keys are read in the current language (English) even for a Japanese outer text.
  const LocalizationKey greet("greet", {{"{place}", LocalizationKey("place")}, {"{name}", LocalizationKey("name")}});
  // {place} is replaced first and gives "Hello, {name}. Welcome to {name}'s house"; {name} then
  // fills both spots with Orin.
  EXPECT_EQ(greet.Localize(), "Hello, Orin. Welcome to Orin's house");
  EXPECT_EQ(greet.Localize(LanguageCode::Japanese), "こんにちは、Orin。Orin's houseへようこそ");

  // In the other order the inserted placeholder comes too late and stays.
  const LocalizationKey late("greet", {{"{name}", LocalizationKey("name")}, {"{place}", LocalizationKey("place")}});
  EXPECT_EQ(late.Localize(), "Hello, Orin. Welcome to {name}'s house");

  const LocalizationKey copy = greet;
  EXPECT_EQ(copy.args().get(), greet.args().get()) << "copies share the arguments";

  // Arguments do not turn a missing text into an empty one: the result stays nullopt.
  const LocalizationKey absent("ja-only", {{"日本", LocalizationKey::CreateRaw("x")}});
  EXPECT_EQ(Localization::Get("ja-only", *absent.args()), std::nullopt);
  const LocalizationKey::Args emptyPlaceholder{{"", LocalizationKey::CreateRaw("x")}};
  // An empty placeholder marks no spot in a text and is rejected with an exception, not ignored.
  EXPECT_THROW(Localization::Get("name", emptyPlaceholder), std::invalid_argument);
}

TEST_F(LocalizationKeys, ALanguageSetBeforeTheFirstLookupDoesNotLast) {
  Localization::SetCurrentLanguage(LanguageCode::ChineseSimplified);
  EXPECT_EQ(Localization::Get("name"), "Orin");
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  EXPECT_EQ(Localization::Get("name"), "オリン") << "after the first load a set language stays";
}

TEST(Localization, WithoutALoaderThereIsNoTable) {
  // A null loader is accepted and simply yields no table.
  Localization::Create(nullptr, LanguageCode::Japanese);
  EXPECT_EQ(Localization::Languages(), std::nullopt);
}

TEST(Localization, ATableThatDoesNotComeIsAskedForAgain) {
  int loads = 0;
  std::optional<Table> table;
  Localization::Create(
      [&]() {
        ++loads;
        return table;
      },
      LanguageCode::Japanese);
  EXPECT_EQ(Localization::Get("name"), "name");
  EXPECT_EQ(Localization::Languages(), std::nullopt);
  table = TestTable();
  EXPECT_EQ(Localization::Get("name"), "オリン");
  EXPECT_EQ(Localization::Get("name"), "オリン");
  // The first Get and Languages both ask the loader and get nothing, the second Get receives the
  // table and the third reuses it: three loads for four calls. This loader sets no language, so
  // the Japanese given to Create still applies.
  EXPECT_EQ(loads, 3);
}

TEST(LocalizationInitializer, DefaultLanguageRules) {
  using L = LanguageCode;
  const auto French = static_cast<L>(14), Chinese = static_cast<L>(6);
  // The system language is taken if the table has it, otherwise English if that is there,
  // otherwise Japanese, even for an empty list. Chinese is a code of its own that matches neither
  // ChineseSimplified nor ChineseTraditional, so that case ends in English.
  struct Case {
    std::vector<L> languages;
    L system, expected;
  } cases[] = {
      {{L::Japanese, L::English}, French, L::English},
      {{L::Japanese, L::ChineseSimplified}, French, L::Japanese},
      {{L::Japanese, L::English, L::ChineseSimplified}, L::ChineseSimplified, L::ChineseSimplified},
      {{L::Japanese, L::English, L::ChineseSimplified, L::ChineseTraditional}, Chinese, L::English},
      {{L::English}, L::Japanese, L::English},
      {{}, L::English, L::Japanese},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalizationInitializer::GetDefaultLanguage(c.languages, c.system), c.expected)
        << "system " << static_cast<int>(c.system);
}

}  // namespace
