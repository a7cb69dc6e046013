// The whole game starting on a store whose settings and progress are both broken: it starts
// with the default settings and empty progress, and keeps the broken texts aside.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/GameResources.h"
#include "orin/files/BrokenEntry.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/config/Config.h"
#include "orin/sound/MixerManager.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

TEST(GameStart, BrokenSettingsAndProgressStillStartTheGame) {
  Testing::TestApp app;
  const std::string brokenConfig = "{\"music\": 0.5";  // neither Base64 nor whole
  const std::string brokenProgress = "AAAAAAAAAAAAAAAAAAAAAA==";
  Engine::PlayerPrefs::SetString(Files::Config::Filename, brokenConfig);
  Engine::PlayerPrefs::SetString(Files::Prefs::Filename, brokenProgress);

  Engine::LogCapture log;
  GameResources::Register(*app);
  app->Start(GameResources::FirstScene());
  ASSERT_TRUE(app->RunUntil([] { return Files::Config::Exists(); }, 600));
  app->RunFrames(5);
  EXPECT_EQ(app->scenes().GetActiveScene()->name(), GameResources::FirstScene());
  EXPECT_TRUE(Files::Config::Instance().FileNotFound());
  EXPECT_EQ(Files::Config::Instance().Music(), 1.0f);
  EXPECT_TRUE(log.Contains("new config.json"));
  EXPECT_EQ(Engine::PlayerPrefs::GetString(Files::BrokenEntry::KeyOf(Files::Config::Filename)), brokenConfig);

  EXPECT_FALSE(Files::Prefs::HasKey(Files::SaveData::Key::Chapter1Cleared));
  Files::SaveData::SetChapter1Cleared(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetString(Files::BrokenEntry::KeyOf(Files::Prefs::Filename)), brokenProgress);
  Files::Prefs::Unload();
  EXPECT_TRUE(Files::Prefs::GetBool(Files::SaveData::Key::Chapter1Cleared, false));

}

}  // namespace
}  // namespace Orin
