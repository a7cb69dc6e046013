/*
 * Checks loading, activating, unloading and reloading of scenes through the scene manager. The
 * fixture registers three scenes as builder functions that create named root objects, so a loaded
 * scene can be recognised by its root names. Asynchronous operations make progress as the app is
 * stepped, and tests look at them before and after a frame. Failure cases and the order of
 * notifications and startup hooks are covered too.
 */
#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = app->scenes();
    s.Register("System", [](Scene& scene) { GameObject::CreateRoot(scene, "Fade"); });
    s.Register("Title", [](Scene& scene) {
      GameObject::CreateRoot(scene, "Canvas");
      GameObject::CreateRoot(scene, "Camera");
      GameObject::CreateRoot(scene, "Logic");
    });
    s.Register("Battle", [](Scene& scene) { GameObject::CreateRoot(scene, "Table"); });
  }
  static std::vector<std::string> Names(Scene* scene) {
    std::vector<std::string> out;
    for (auto* r : scene->GetRootObjects()) out.push_back(r->name());
    return out;
  }
  std::vector<std::string> seen;  // outlives the app, whose shutdown still notifies
  // Keep this below seen: members are destroyed in reverse order, so the app shuts down while the
  // vector its listeners write to still exists.
  Testing::TestApp app;
};

TEST_F(SceneTest, AdditiveLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto& scenes = app->scenes();
  scenes.LoadScene("Title");
  auto op = scenes.LoadSceneAsync("Battle", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  app->RunFrames(5);
  // The load waits at 0.9 however many frames pass. Until activation the scene cannot be found by
  // name.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.GetSceneByName("Battle"), nullptr);

  bool resumed = false;
  // The lambda is kept in a variable because its coroutine reaches the captures through the lambda
  // object, which must live until the coroutine has finished.
  auto waiterBody = [&]() -> Task<> {
    co_await *op;
    resumed = true;
  };
  auto waiter = waiterBody();
  op->allowSceneActivation = true;
  app->Step(1.0 / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_NE(scenes.GetSceneByName("Battle"), nullptr);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Title") << "an additive load leaves the active scene alone";
  EXPECT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("Battle")));
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Battle");
}

TEST_F(SceneTest, UnloadAndReloadGiveFreshObjectsInRootOrder) {
  auto& scenes = app->scenes();
  scenes.LoadScene("System");
  scenes.LoadSceneAsync("Title")->Task().Forget();
  app->Step(1.0 / 60);
  Scene* title = scenes.GetSceneByName("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(Names(title), (std::vector<std::string>{"Canvas", "Camera", "Logic"}));
  // The reloaded scene has the same root names, so this reference to an old object is what proves
  // that the objects are new.
  Ref<GameObject> oldCanvas = title->GetRootObjects()[0];
  // Read before the unload, after which title must no longer be used.
  int buildIndex = title->buildIndex();

  auto unload = scenes.UnloadSceneAsync(title);
  // Requested before the unload has run. Both finish in the single step below, and the lookup by
  // index then finds the new scene.
  auto reload = scenes.LoadSceneAsync(buildIndex);
  app->Step(1.0 / 60);
  EXPECT_TRUE(unload->isDone());
  EXPECT_TRUE(reload->isDone());
  EXPECT_FALSE(oldCanvas);
  Scene* again = scenes.GetSceneByBuildIndex(buildIndex);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"Canvas", "Camera", "Logic"}));
  EXPECT_NE(scenes.GetSceneByName("System"), nullptr) << "the persistent scene stays";
}

TEST_F(SceneTest, UnknownScenesFailTheOperation) {
  auto& scenes = app->scenes();
  // An unknown name gives an operation that is already done and throws when its result is read.
  // The synchronous LoadScene throws directly.
  auto op = scenes.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_THROW(op->Task().Result(), std::invalid_argument);
  EXPECT_THROW(scenes.LoadScene("Nowhere"), std::invalid_argument);
  EXPECT_THROW(scenes.UnloadSceneAsync("Nowhere")->Task().Result(), std::invalid_argument);
}

TEST_F(SceneTest, NotificationsAndStartupHooks) {
  app->scenes().sceneLoaded.AddListener([&](Scene* s, LoadSceneMode) { seen.push_back("loaded " + s->name()); });
  app->scenes().sceneUnloaded.AddListener([&](Scene* s) { seen.push_back("unloaded " + s->name()); });
  // Hooks are added before Start, which runs them around the first scene load.
  app->AddStartupHook(StartupStage::BeforeSceneLoad, [&] { seen.push_back("before"); });
  app->AddStartupHook(StartupStage::AfterSceneLoad, [&] { seen.push_back("after"); });
  app->Start("Title");
  // No frame is stepped here, so a single load must unload the old scene and load the new one
  // within the call, in that order.
  app->scenes().LoadScene("Battle", LoadSceneMode::Single);
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "loaded Title", "after", "unloaded Title", "loaded Battle"}));
}

}  // namespace
