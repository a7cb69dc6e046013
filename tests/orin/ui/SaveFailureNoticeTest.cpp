// A data folder that cannot be written, with the game's persistent scene and its table: the
// player is told once per run of failures, the progress stays in memory, and the next save
// that can write stores it.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveNotice.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/TableAsset.h"
#include "orin/ui/SystemScene.h"
#include "support/TestApp.h"

namespace {

using Orin::Files::Prefs;
namespace Localizations = Orin::Localizations;

constexpr const char* Message = "設定を保存できませんでした";

struct SaveFailureNotice : ::testing::Test {
  Testing::TestApp app;
  SaveFailureNotice() {
    Prefs::Unload();
    app->resources().RegisterFileType<Localizations::TableAsset>({".json"}, "TableAsset", Localizations::TableAsset::Read);
    Localizations::LocalizationInitializer::Initialize();
    app->scenes().Register("First", [](Engine::Scene& s) { Engine::GameObject::CreateRoot(s, "Nothing"); });
    Orin::SystemScene::Register(*app);
    app->Start("First");
    // The first lookup switches to the system's language: choose after it.
    Orin::Localization::Languages();
    Orin::Localization::SetCurrentLanguage(Orin::LanguageCode::Japanese);
  }
  ~SaveFailureNotice() override { Prefs::Unload(); }

  // Notices on screen now, by their text.
  int NoticesShown() {
    int n = 0;
    for (Engine::GameObject* root : app->scenes().GetSceneByName(Orin::SystemScene::SceneName)->GetRootObjects())
      for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>())
        if (label->text() == Message) ++n;
    return n;
  }
  std::string OnDisk() { return Engine::PreferenceStore(app->prefs().path()).GetString(Prefs::Filename); }
};

TEST_F(SaveFailureNotice, IsToldOnceWhileSavesFailAndTheNextSaveThatWorksStoresEverything) {
  Prefs::SetInt("cleared", 1);
  Prefs::Save();
  const std::string stored = OnDisk();
  ASSERT_FALSE(stored.empty());
  {
    Testing::UnwritableFolder locked(app.dataDir());
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
    Engine::LogCapture log;
    Prefs::SetInt("cleared", 3);
    Prefs::Save();
    app->RunFrames(3);
    EXPECT_EQ(NoticesShown(), 1);
    EXPECT_TRUE(log.Contains("cannot save system.dat"));
    Prefs::SetInt("cleared", 5);
    Prefs::Save();
    app->RunFrames(3);
    EXPECT_EQ(NoticesShown(), 1) << "told once, not at every save";
    EXPECT_EQ(Prefs::GetInt("cleared"), 5) << "kept in memory";
    EXPECT_EQ(OnDisk(), stored) << "what was stored is untouched";
  }
  Prefs::Save();
  EXPECT_NE(OnDisk(), stored);
  EXPECT_EQ(OnDisk(), Engine::PlayerPrefs::GetString(Prefs::Filename)) << "the retry stored the kept values";

  // After a save that worked, a new failure is told again.
  app->RunFor(5);
  ASSERT_EQ(NoticesShown(), 0);
  Testing::UnwritableFolder lockedAgain(app.dataDir());
  Prefs::SetInt("cleared", 6);
  Prefs::Save();
  app->RunFrames(3);
  EXPECT_EQ(NoticesShown(), 1);
}

TEST_F(SaveFailureNotice, HasItsTextInEveryLanguageOfTheTable) {
  const auto languages = Orin::Localization::Languages();
  ASSERT_TRUE(languages && languages->size() >= 4);
  for (Orin::LanguageCode language : *languages) {
    auto text = Orin::Localization::Get(language, Orin::Files::SaveNotice::MessageKey);
    EXPECT_TRUE(text && !text->empty()) << static_cast<int>(language);
  }
  EXPECT_EQ(Orin::Localization::Get(Orin::LanguageCode::Japanese, Orin::Files::SaveNotice::MessageKey), Message);
}

}  // namespace
