/*
 * Checks the persistent "System" scene and the input blocker that lives in it. A handler keeps the
 * blocker shown until it is disposed or goes out of scope, and the blocker hides when the last one
 * lets go. A button in the scene underneath counts clicks, which tells whether the pointer gets
 * through. Further cases cover a holder that throws and an app without the "System" scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

using Orin::SystemScene;
using Orin::TopModal;

// The listener keeps a reference to clicks, so the counter has to exist for as long as the button
// can be clicked.
void BuildSceneWithButton(Engine::Scene& scene, int& clicks) {
  auto* root = Engine::GameObject::CreateRoot(scene, "Canvas");
  root->AddComponent<Engine::Canvas>();
  Engine::RectTransform::Of(*root);
  auto* object = root->CreateChild("Button");
  auto& rt = Engine::RectTransform::Of(*object);
  // Both anchors on one corner make the position a plain offset from it, so the tests can hit the
  // button by clicking the same numbers, {960, 540}.
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetSizeDelta({200, 100});
  rt.SetAnchoredPosition({960, 540});
  object->AddComponent<Engine::Image>();
  object->AddComponent<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
}

struct SystemSceneTest : ::testing::Test {
  Testing::TestApp app;
  int clicks = 0;
  SystemSceneTest() {
    app->scenes().Register("First", [this](Engine::Scene& s) { BuildSceneWithButton(s, clicks); });
    app->scenes().Register("Second", [](Engine::Scene& s) { Engine::GameObject::CreateRoot(s, "Second"); });
    SystemScene::Register(*app);
    app->Start("First");
  }
};

TEST_F(SystemSceneTest, LoadsOnceBesideTheFirstSceneAndOutlivesSwitches) {
  auto& scenes = app->scenes();
  ASSERT_NE(scenes.GetSceneByName("System"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "First");
  // The scene is already loaded, so this call must add nothing: "First" and "System" make two.
  SystemScene::EnsureLoaded();
  EXPECT_EQ(scenes.sceneCount(), 2);
  Engine::Ref<TopModal> modal = TopModal::Instance();
  ASSERT_TRUE(modal);

  // The game switches by loading beside and unloading the old scene; "System" stays.
  auto load = scenes.LoadSceneAsync("Second", Engine::LoadSceneMode::Additive);
  app->RunFrames(1);
  // "Second" must have finished loading before it can be looked up here, and it takes over as the
  // active scene before "First" goes.
  scenes.SetActiveScene(scenes.GetSceneByName("Second"));
  scenes.UnloadSceneAsync(scenes.GetSceneByName("First"));
  app->RunFrames(1);
  EXPECT_EQ(scenes.GetSceneByName("First"), nullptr);
  EXPECT_NE(scenes.GetSceneByName("System"), nullptr);
  EXPECT_EQ(TopModal::Instance(), modal.Get());
}

TEST_F(SystemSceneTest, BlockerStaysUntilEveryHolderLetsGo) {
  app->RunFrames(1);
  TopModal& modal = *TopModal::Instance();
  EXPECT_FALSE(modal.gameObject().activeSelf()) << "nobody holds it at the first frame";

  Testing::PointerInput pointer(*app);
  TopModal::Handler first = modal.Enable();
  TopModal::Handler second = modal.Enable();
  EXPECT_EQ(first.Id(), 0);
  EXPECT_EQ(second.Id(), 1);
  pointer.Click({960, 540});
  EXPECT_EQ(clicks, 0) << "the blocker is above the scene";

  first.Dispose();
  // If this counted again, it would use up the second handler's hold and hide the blocker too
  // early.
  first.Dispose();  // twice releases once
  EXPECT_TRUE(modal.gameObject().activeSelf());
  pointer.Click({960, 540});
  EXPECT_EQ(clicks, 0);

  second.Dispose();
  EXPECT_FALSE(modal.gameObject().activeSelf());
  pointer.Click({960, 540});
  EXPECT_EQ(clicks, 1);

  // The returned handler is a temporary that dies at the end of this statement, so the blocker is
  // hidden again by the next line.
  EXPECT_EQ(modal.Enable().Id(), 2) << "ids only grow";
  EXPECT_FALSE(modal.gameObject().activeSelf()) << "a discarded handler lets go at once";
}

// The exception destroys the local handler as it leaves the coroutine body, so the hold ends
// without a catch block.
Engine::Task<> HoldThenThrow() {
  TopModal::Handler hold = TopModal::Hold();
  co_await Engine::Delay(100);
  throw std::runtime_error("window failed");
}

Engine::Task<> HoldFor(int ms) {
  TopModal::Handler hold = TopModal::Hold();
  co_await Engine::Delay(ms);
}

TEST_F(SystemSceneTest, AHolderThatFailsStillLetsGo) {
  app->RunFrames(1);
  Engine::GameObject& blocker = TopModal::Instance()->gameObject();
  Engine::Task<> failing = HoldThenThrow();
  Engine::Task<> slow = HoldFor(300);
  EXPECT_TRUE(blocker.activeSelf());
  // 0.2 seconds lies between the two delays of 100 and 300 ms; the second run reaches 0.4 and
  // passes both.
  app->RunFor(0.2);
  ASSERT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.Result(), std::runtime_error);
  EXPECT_TRUE(blocker.activeSelf()) << "the slow holder still holds";
  app->RunFor(0.2);
  ASSERT_TRUE(slow.IsCompleted());
  EXPECT_FALSE(blocker.activeSelf());
}

TEST(TopModalWithoutSystemScene, HoldGivesAnEmptyHandler) {
  Testing::TestApp app;
  app.LoadEmptyScene();
  TopModal::Handler hold = TopModal::Hold();
  // Real ids start at 0, so -1 cannot be mistaken for a hold.
  EXPECT_EQ(hold.Id(), -1);
}

}  // namespace
