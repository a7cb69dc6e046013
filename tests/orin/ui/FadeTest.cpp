/*
 * Checks the screen-wide fade and the local fade by stepping frames and reading the image's alpha.
 * FadeOut raises the alpha to 1 and FadeIn lowers it to 0, each returning a task for its end. A
 * fade switches its object off when it has become transparent, so both opacity and active state
 * are tested.
 */
#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/Fade.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/SystemScene.h"
#include "support/TestApp.h"

namespace {

using Orin::Fade;

constexpr double Frame = 0.01;

struct FadeTest : ::testing::Test {
  Testing::TestApp app;
  FadeTest() {
    app->scenes().Register("Scene", [](Engine::Scene&) {});
    Orin::SystemScene::Register(*app);
    app->Start("Scene");
  }
  // Valid only after Start, when the system scene has created the instance.
  Fade& fade() { return *Fade::Instance(); }
  float Opacity() { return fade().GetComponent<Engine::Image>()->color().a; }
  bool Shown() { return fade().gameObject().activeSelf(); }
};

TEST_F(FadeTest, StartsTransparentAndHidden) {
  ASSERT_NE(Fade::Instance(), nullptr);
  app->Step(Frame);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Opacity(), 0);
}

TEST_F(FadeTest, ANewFadeReleasesThePendingOneAndContinuesFromWhereItIs) {
  app->Step(Frame);
  Engine::Task<> out = fade().FadeOut(1);
  app->RunFor(0.3, Frame);
  // A one-second fade is linear, so 0.3 seconds give an alpha of 0.3.
  EXPECT_NEAR(Opacity(), 0.3f, 1e-3);
  EXPECT_FALSE(out.IsCompleted());

  Engine::Task<> in = fade().FadeIn(0.5);
  EXPECT_TRUE(out.IsCompleted()) << "superseded: its awaiter goes on at once";
  app->RunFor(0.25, Frame);
  // The new fade starts from the current 0.3, not from 1: after 0.25 of 0.5 seconds, 0.3 × (1 -
  // 0.5) = 0.15 is left.
  EXPECT_NEAR(Opacity(), 0.15f, 1e-3) << "half way from 0.3 down to 0";
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(in.IsCompleted());
  app->RunFor(0.25, Frame);
  EXPECT_TRUE(in.IsCompleted());
  EXPECT_EQ(Opacity(), 0);
  EXPECT_FALSE(Shown()) << "faded in to nothing, it switches itself off";
}

TEST_F(FadeTest, AZeroSecondFadeEndsOnTheNextFrameNotAtOnce) {
  app->Step(Frame);
  Engine::Task<> out = fade().FadeOut(0);
  // Even with no duration the caller waits for a frame, so a fade never completes inside the call
  // that starts it.
  EXPECT_FALSE(out.IsCompleted());
  app->Step(Frame);
  EXPECT_TRUE(out.IsCompleted());
  EXPECT_EQ(Opacity(), 1);
  EXPECT_TRUE(Shown()) << "opaque, it keeps covering the screen";

  // Started inside a frame (a task resuming in Update, after the overlay's own step): still
  // not finished within that frame.
  struct Starter : Engine::Component {
    Engine::Task<> fade;
    bool sawDoneInSameFrame = false;
    void Update() override {
      // Starts the fade in the first Update only; later frames leave the pending task alone.
      if (fade.valid()) return;
      fade = Fade::Instance()->FadeIn(0);
      sawDoneInSameFrame = fade.IsCompleted();
    }
  };
  Engine::GameObject* object = Engine::GameObject::CreateRoot(*app->scenes().GetSceneByName("Scene"), "Starter");
  auto* starter = object->AddComponent<Starter>();
  app->Step(Frame);
  ASSERT_TRUE(starter->fade.valid());
  // The frame that started the fade has ended and the task is still open; the next step completes
  // it.
  EXPECT_FALSE(starter->fade.IsCompleted());
  app->Step(Frame);
  EXPECT_TRUE(starter->fade.IsCompleted());
  EXPECT_FALSE(Shown());
}

TEST_F(FadeTest, ALocalFadeDestroyedMidFadeCancelsItsAwaiter) {
  Engine::Scene& scene = *app->scenes().GetSceneByName("Scene");
  Engine::GameObject* window = Engine::GameObject::CreateRoot(scene, "Window");
  window->AddComponent<Engine::Canvas>();
  Engine::RectTransform::Of(*window);
  Engine::GameObject* flash = window->CreateChild("Flash");
  Engine::RectTransform::Of(*flash).StretchToParent();
  flash->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
  auto* local = flash->AddComponent<Orin::LocalFade>();
  app->Step(Frame);
  // Transparent at its first frame, so it has hidden itself just as the screen fade does.
  EXPECT_FALSE(flash->activeSelf());

  Engine::Task<> out = local->FadeOut(1);
  app->RunFor(0.5, Frame);
  EXPECT_NEAR(flash->GetComponent<Engine::Image>()->color().a, 0.5f, 1e-3);
  EXPECT_EQ(Fade::Instance()->Alpha(), 0) << "the screen fade is not touched";
  // Destroys the parent, and the fading child goes with it. Its pending task must then end with a
  // cancellation, or the awaiter would hang.
  Engine::Object::Destroy(window);
  app->Step(Frame);
  ASSERT_TRUE(out.IsCompleted());
  EXPECT_THROW(out.Result(), Engine::OperationCanceledException);
}

}  // namespace
