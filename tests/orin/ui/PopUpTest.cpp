/*
 * Follows a pop-up notice from creation to removal by reading its local height, and checks what
 * happens when there is nothing to show it in. The sliding runs on real time and the stay between
 * on game time, so the test stops the game clock to tell them apart.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/ui/PopUp.h"
#include "orin/ui/SystemScene.h"
#include "support/TestApp.h"

namespace {

using Orin::LocalizationKey;
using Orin::PopUp;

struct PopUpTest : ::testing::Test {
  Testing::TestApp app;
  PopUpTest() {
    app->scenes().Register("First", [](Engine::Scene& s) { Engine::GameObject::CreateRoot(s, "Nothing"); });
    Orin::SystemScene::Register(*app);
    app->Start("First");
  }
  static float LocalY(const Engine::Ref<Engine::GameObject>& o) { return o->transform().localPosition().y; }
};

TEST_F(PopUpTest, SlidesInStaysOnGameTimeSlidesOutAndGoes) {
  ASSERT_NE(PopUp::Instance(), nullptr);
  // The reference turns false once the notice has destroyed itself, which is how its end is seen
  // below.
  Engine::Ref<Engine::GameObject> first(PopUp::Create(LocalizationKey::CreateRaw("テキストをコピーしました")));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetComponentInChildren<Engine::Label>(true)->text(), "テキストをコピーしました");
  // Read before any frame runs, while the copy is still at its resting place; the first step moves
  // it to the start at 0.
  const float placedY = LocalY(first);
  ASSERT_LT(placedY, 0);  // below the top edge, once in

  app->Step(0.0);
  EXPECT_FLOAT_EQ(LocalY(first), 0);  // starts out of sight
  app->RunFor(0.25, 0.05);
  EXPECT_GT(LocalY(first), placedY);
  EXPECT_LT(LocalY(first), 0);
  // A second notice is its own copy and runs on by itself.
  Engine::Ref<Engine::GameObject> second(PopUp::Create(LocalizationKey::CreateRaw("two")));
  app->RunFor(0.25, 0.05);
  EXPECT_FLOAT_EQ(LocalY(first), placedY);

  // The stay follows the game clock: stopped time holds the notice in place.
  Engine::Time::SetTimeScale(0);
  app->RunFor(5, 0.1);
  EXPECT_FLOAT_EQ(LocalY(first), placedY);
  // The second notice was only half-way in when the clock stopped, yet it has arrived: sliding
  // ignores the time scale.
  EXPECT_FLOAT_EQ(LocalY(second), placedY);
  // From here the stay counts again; the five stopped seconds did not use any of it up.
  Engine::Time::SetTimeScale(1);
  app->RunFor(2.0, 0.05);
  ASSERT_TRUE(first);
  app->RunFor(0.5, 0.05);  // half-way out, on real time
  EXPECT_GT(LocalY(first), placedY);
  EXPECT_LT(LocalY(first), 0);
  app->RunFor(0.6, 0.05);
  EXPECT_FALSE(first);
  app->RunFor(0.3, 0.05);
  EXPECT_FALSE(second);
}

TEST(PopUpWithoutHost, LogsAndShowsNothing) {
  // The system scene is not registered, so no host exists. Create must then return null and log
  // the text, not fail.
  Testing::TestApp app;
  app.LoadEmptyScene();
  Engine::LogCapture log;
  EXPECT_EQ(PopUp::Create(LocalizationKey::CreateRaw("hello")), nullptr);
  EXPECT_TRUE(log.Contains("no pop-up host for: hello"));
}

}  // namespace
