/*
 * Runs localization start-up against a table file that the fixture writes to a temporary folder.
 * Initialize leaves Japanese current and starts a background load that needs frames to finish; a
 * lookup made before then loads the table on the spot. The tests vary the file and the number of
 * frames run, then compare texts, languages and log lines. A test that needs a missing or refused
 * table must change the file before it calls Initialize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/Sheet.h"
#include "orin/localization/TableAsset.h"
#include "support/TestApp.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

// An app whose asset folder holds a TableAsset.json of Japanese and English, on a system
// that speaks French.
struct StartUp : ::testing::Test {
  Testing::TempDir assets;
  // Declared after the folder, so it is destroyed first and the folder outlives the app. It is a
  // pointer because the options need the folder's path, known only in SetUp.
  std::unique_ptr<Testing::TestApp> app;

  void SetUp() override {
    setenv("LANG", "fr_FR.UTF-8", 1);
    // These three variables take precedence over LANG in the usual locale lookup, so one left set
    // by the caller's shell could hide the French set above.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    Sheet sheet;
    sheet.items.push_back({"Title.Quit", {{"Japanese", "終了"}, {"English", "Quit"}}});
    TableAsset asset;
    asset.SetTable(sheet.ToTable(std::vector{LanguageCode::Japanese, LanguageCode::English}));
    std::ofstream(assets.path() / "TableAsset.json") << asset.ToJson();

    Engine::AppOptions options;
    options.assetDirectories = {assets.path()};
    app = std::make_unique<Testing::TestApp>(options);
    (*app)->resources().RegisterFileType<TableAsset>({".json"}, "TableAsset", TableAsset::Read);
    Engine::Resources::UnloadUnusedAssets();
  }
};

TEST_F(StartUp, StartsInJapaneseAndSwitchesToTheDefaultAtFirstUse) {
  LocalizationInitializer::Initialize();
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::Japanese);
  // Neither column of the table is in this language. The lookup below therefore replaces the
  // choice with the default, which the last two checks read back.
  Localization::SetCurrentLanguage(LanguageCode::ChineseTraditional);
  // No frame has run: the background load has not finished, so this loads synchronously.
  EXPECT_EQ(Localization::Get("Title.Quit"), "Quit") << "French is not in the table, so English";
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);
  EXPECT_EQ(LocalizationInitializer::DefaultLanguage(), LanguageCode::English);
}

TEST_F(StartUp, TheBackgroundLoadProvidesTheTable) {
  Engine::LogCapture log;
  LocalizationInitializer::Initialize();
  app->app().RunFrames(3);
  // With the file gone and unused assets unloaded, a fresh load would find nothing, so the answers
  // below must come from the table that the three frames brought in.
  std::filesystem::remove(assets.path() / "TableAsset.json");
  Engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(Localization::Languages(), (std::vector{LanguageCode::Japanese, LanguageCode::English}));
  EXPECT_EQ(Localization::Get(LanguageCode::Japanese, "Title.Quit"), "終了");
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(StartUp, AMissingTableIsReportedAndKeysShowAsThemselves) {
  std::filesystem::remove(assets.path() / "TableAsset.json");
  Engine::LogCapture log;
  LocalizationInitializer::Initialize();
  app->app().RunFrames(3);
  EXPECT_TRUE(log.Contains("cannot load TableAsset"));
  EXPECT_EQ(Localization::Get("Title.Quit"), "Title.Quit");
  // The second lookup is there for the count below: a failed table must not be reported again at
  // each use.
  EXPECT_EQ(Localization::Get("Title.Quit"), "Title.Quit");
  EXPECT_EQ(Localization::Languages(), std::nullopt);
  EXPECT_EQ(log.Texts().size(), 2u) << "one line for the background load, one for the lookups";
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::Japanese);
}

// A stored table with keys and no language at all once blanked every label without a word.
// It is refused with one line that says why, and the keys show as for a missing table.
TEST_F(StartUp, ATableWithoutLanguagesIsRefusedAndKeysShowAsThemselves) {
  std::ofstream(assets.path() / "TableAsset.json") << R"({"sortedKeys": ["Title.Quit"], "languages": []})";
  Engine::Resources::UnloadUnusedAssets();
  Engine::LogCapture log;
  LocalizationInitializer::Initialize();
  app->app().RunFrames(3);
  EXPECT_EQ(Localization::Get("Title.Quit"), "Title.Quit");
  EXPECT_EQ(Localization::Languages(), std::nullopt);
  const std::vector<std::string> lines = log.Texts();
  // Counts just the lines that give the reason, so other log lines do not disturb the check.
  const auto told = std::count_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.find("it has no languages") != std::string::npos; });
  EXPECT_EQ(told, 1) << "said once, not at every lookup";
}

}  // namespace
