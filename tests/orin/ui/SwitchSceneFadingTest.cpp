/*
 * Drives the faded scene changes and the loading bar through a headless app on a manual clock, so
 * time passes only when a test steps it. The fixture starts in scene A with the system scene
 * registered alongside. The switching tests ask for a change, step the app until its task
 * completes, then read the scene manager, the fade and the modal. The loading tests feed
 * operations to the shared progress tracker and watch the bar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/AsyncOperation.h"
#include "engine/async/TaskScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "orin/files/LoadingProgress.h"
#include "orin/ui/Fade.h"
#include "orin/ui/NowLoading.h"
#include "orin/ui/SwitchSceneFading.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "support/TestApp.h"

namespace {

using Orin::SwitchSceneFading;

constexpr double Frame = 0.01;

struct SwitchSceneFadingTest : ::testing::Test {
  Testing::TestApp app;
  SwitchSceneFadingTest() {
    app->scenes().Register("A", [](Engine::Scene& s) {
      Engine::GameObject::CreateRoot(s, "a1");
      // Inactive from the start, so the revert test can tell an object the switch hid from one
      // that was hidden already.
      Engine::GameObject::CreateRoot(s, "a2")->SetActive(false);
      Engine::GameObject::CreateRoot(s, "a3");
    });
    app->scenes().Register("B", [](Engine::Scene& s) { Engine::GameObject::CreateRoot(s, "b1"); });
    Orin::SystemScene::Register(*app);
    app->Start("A");
    app->Step(Frame);
  }

  Engine::SceneManager& scenes() { return app->scenes(); }
  std::string Active() { return scenes().GetActiveScene()->name(); }
  template <class T>
  void Finish(T& task) {
    // A fatal assertion returns from this helper only: on a timeout the result is not read, and
    // the calling test carries on.
    ASSERT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 500, Frame));
    task.Result();  // rethrows a failure
  }
};

TEST_F(SwitchSceneFadingTest, SwitchLoadsBehindTheFadeThenUnloadsTheOldScene) {
  Engine::Task<> switching = SwitchSceneFading::FadeOutAndSwitchSceneAsync("B", 0.5f);
  // At 0.3 of a 0.5 second fade the screen is about 60% covered, so B must not be loaded yet.
  app->RunFor(0.3, Frame);
  EXPECT_EQ(scenes().GetSceneByName("B"), nullptr) << "held until the screen is covered";
  EXPECT_EQ(Active(), "A");
  Finish(switching);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(scenes().GetSceneByName("A"), nullptr);
  EXPECT_NE(scenes().GetSceneByName("System"), nullptr);
  EXPECT_EQ(Orin::Fade::Instance()->Alpha(), 1) << "the new scene fades itself in";
}

TEST_F(SwitchSceneFadingTest, RevertBringsBackExactlyTheObjectsThatWereShowing) {
  Engine::Ref<Engine::Scene> a = scenes().GetSceneByName("A");
  // Taken before the switch, so the later checks are about these very objects and not new ones
  // with the same names.
  Engine::Ref<Engine::GameObject> a1 = a->FindRoot("a1"), a2 = a->FindRoot("a2"), a3 = a->FindRoot("a3");
  Engine::Task<SwitchSceneFading::Revertable> switching =
      SwitchSceneFading::FadeOutAndSwitchSceneAsRevertableAsync("B", 0.2f);
  Finish(switching);
  EXPECT_EQ(Active(), "B");
  ASSERT_TRUE(a) << "kept loaded";
  for (auto* root : a->GetRootObjects()) EXPECT_FALSE(root->activeSelf()) << root->name();
  SwitchSceneFading::Revertable revertable = switching.Result();
  // The list holds a1 and a3 in root order; a2 was inactive when the switch began and is left out,
  // which is what keeps it hidden after the revert.
  EXPECT_EQ(revertable.ShouldActivateObjects(), (std::vector<Engine::Ref<Engine::GameObject>>{a1, a3}));

  Engine::Task<> reverting = revertable.Revert();
  Finish(reverting);
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(scenes().GetSceneByName("B"), nullptr);
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_FALSE(a2->activeSelf()) << "hidden before the switch, hidden after";
  EXPECT_TRUE(a3->activeSelf());
}

TEST_F(SwitchSceneFadingTest, AddingALoadedSceneAndReloadingGiveAFreshCopy) {
  // A reference to the copy loaded now. It turns false when that scene is destroyed, which tells a
  // fresh A from the old one where a lookup by name could not.
  Engine::Ref<Engine::Scene> first = scenes().GetSceneByName("A");
  Engine::Task<> adding = SwitchSceneFading::FadeOutAndAddSceneAsync("A", 0.1f);
  Finish(adding);
  EXPECT_FALSE(first);
  ASSERT_NE(scenes().GetSceneByName("A"), nullptr);
  EXPECT_EQ(Active(), "A");

  Engine::Ref<Engine::Scene> second = scenes().GetSceneByName("A");
  Engine::Task<> reloading = SwitchSceneFading::FadeOutAndReload(0.1f);
  Finish(reloading);
  EXPECT_FALSE(second);
  EXPECT_EQ(Active(), "A");
  // The reloaded A and the system scene; a leftover copy of A would make it three.
  EXPECT_EQ(scenes().sceneCount(), 2);
}

TEST_F(SwitchSceneFadingTest, AFailedLoadFailsTheSwitchAndLeavesTheScreenCovered) {
  Engine::Task<> switching = SwitchSceneFading::FadeOutAndSwitchSceneAsync("Nowhere", 0.1f);
  // Three times the fade's length, leaving room for the load to fail. Finish is not used here
  // because it would rethrow the failure.
  app->RunFor(0.3, Frame);
  ASSERT_TRUE(switching.IsFaulted());
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(Orin::Fade::Instance()->Alpha(), 1);
}

// Two changes asked for at once (a choice made twice, or a scene that asks for the next as
// it starts) go one after the other, in order, and each finds the scene it leaves; while one
// runs, the scene being left hears no click or key.
TEST_F(SwitchSceneFadingTest, ChangesAskedForTogetherGoOneAfterTheOther) {
  app->scenes().Register("C", [](Engine::Scene& s) { Engine::GameObject::CreateRoot(s, "c1"); });
  Engine::Task<> toB = SwitchSceneFading::FadeOutAndSwitchSceneAsync("B", 0.3f);
  EXPECT_TRUE(Orin::TopModal::Instance()->IsShown()) << "input held from the start of a change";
  app->RunFor(0.1, Frame);
  // Asked for 0.1 seconds into the first fade, so this change and the reload after it both have to
  // queue.
  Engine::Task<> toC = SwitchSceneFading::FadeOutAndSwitchSceneAsync("C", 0.3f);
  Engine::Task<> reload = SwitchSceneFading::FadeOutAndReload(0.1f);
  app->RunFor(0.1, Frame);
  EXPECT_FALSE(toB.IsCompleted());
  // Now 0.2 seconds into a 0.3 second fade, so alpha is near 0.67. One frame is worth about 0.033,
  // which the tolerance of 0.05 covers.
  EXPECT_NEAR(Orin::Fade::Instance()->Alpha(), 0.2f / 0.3f, 0.05f) << "the first fade runs its course, not cut short";
  Finish(toB);
  EXPECT_EQ(Active(), "B");
  EXPECT_FALSE(toC.IsCompleted());
  Finish(toC);
  EXPECT_EQ(Active(), "C");
  EXPECT_EQ(scenes().GetSceneByName("B"), nullptr) << "the second left the scene the first arrived in";
  Finish(reload);
  // The reload was requested while A was active, yet it reloads C: a change picks the scene it
  // leaves when its turn comes, not when it is asked for.
  EXPECT_EQ(Active(), "C");
  EXPECT_EQ(scenes().sceneCount(), 2);
  EXPECT_FALSE(Orin::TopModal::Instance()->IsShown()) << "and lets go once all are done";
}

// A change cancelled with its owner while it waits for its turn hands the turn on.
TEST_F(SwitchSceneFadingTest, AChangeCancelledWhileWaitingPassesItsTurnOn) {
  Engine::Task<> first = SwitchSceneFading::FadeOutAndSwitchSceneAsync("B", 0.2f);
  {
    // The scope ends with this block and cancels its change while the first one still holds the
    // turn. If that turn were lost, the third change would never finish.
    Engine::TaskScope owner;
    owner.Bind(SwitchSceneFading::FadeOutAndSwitchSceneAsync("A", 0.2f)).Forget();
  }
  Engine::Task<> third = SwitchSceneFading::FadeOutAndReload(0.1f);
  Finish(first);
  Finish(third);
  // The cancelled switch to A had no effect, so the third change reloads B.
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(scenes().GetSceneByName("A"), nullptr);
  EXPECT_FALSE(Orin::TopModal::Instance()->IsShown());
}

struct LoadingBarTest : SwitchSceneFadingTest {
  // The bar belongs to the system scene, so it is looked up there and not in the active scene.
  Orin::NowLoading& bar() { return *app->scenes().GetSceneByName("System")->FindRoot("System")->Find("Loading")->GetComponent<Orin::NowLoading>(); }
};

TEST_F(LoadingBarTest, ShowsOnlyForALoadSlowerThanHalfASecond) {
  auto fast = std::make_shared<Engine::AsyncOperation>();
  Orin::Files::LoadingProgress::Instance().Add(fast);
  // The load ends at 0.45 seconds and the clock runs on to 0.65. The bar must stay hidden past the
  // half-second mark, because nothing is loading by then.
  app->RunFor(0.45, Frame);
  fast->Finish();
  app->RunFor(0.2, Frame);
  EXPECT_FALSE(bar().Showing());

  auto slow = std::make_shared<Engine::AsyncOperation>();
  slow->SetProgress(0.45f);
  Orin::Files::LoadingProgress::Instance().Add(slow);
  app->RunFor(0.45, Frame);
  EXPECT_FALSE(bar().Showing());
  // Brings the slow load to 0.55 seconds, just over the threshold.
  app->RunFor(0.1, Frame);
  ASSERT_TRUE(bar().Showing());
  // Progress of 0.45 measured against 0.9 fills half the bar.
  EXPECT_NEAR(bar().value->fillAmount(), 0.5f, 1e-4) << "a non-resource load counts up to 0.9";
  slow->Finish();
  // The bar is checked after one more frame, which gives it the chance to see that the load has
  // finished.
  app->Step(Frame);
  EXPECT_FALSE(bar().Showing());
}

}  // namespace
