#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/async/AsyncOperation.h"
#include "orin/config/Config.h"
#include "orin/files/LoadingProgress.h"
#include "orin/localization/Localization.h"
#include "orin/sound/MixerManager.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

// What the game holds belongs to the app that runs it: the next app, in the same process,
// starts from nothing, and nothing of the first outlives it.
TEST(GameServices, TwoAppsOneAfterTheOtherEachGetFreshServices) {
  std::weak_ptr<MixerManager> firstMixers;
  {
    Testing::TestApp app;
    app->resources().Register<MixerManager>("MixerManager", MixerManager::Create);
    Localization::Create(nullptr, LanguageCode::English);
    Files::Config::Instance().SetMusic(0.25f);  // changed, never saved
    firstMixers = MixerManager::Instance();
    auto loading = std::make_shared<Engine::AsyncOperation>();
    Files::LoadingProgress::Instance().Add(loading);
    ASSERT_EQ(Files::LoadingProgress::Instance().operationCount(), 1u);
    ASSERT_FALSE(firstMixers.expired());
  }
  EXPECT_TRUE(firstMixers.expired()) << "the mixers ended with their app";

  Testing::TestApp app;
  app->resources().Register<MixerManager>("MixerManager", MixerManager::Create);
  EXPECT_FALSE(Localization::Exists());
  EXPECT_FALSE(Files::Config::Exists());
  EXPECT_EQ(Files::Config::Instance().Music(), 1.0f);
  EXPECT_EQ(Files::LoadingProgress::Instance().operationCount(), 0u);
  EXPECT_TRUE(MixerManager::Instance());
}

}  // namespace
}  // namespace Orin
