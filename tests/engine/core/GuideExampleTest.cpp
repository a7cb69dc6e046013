// The opening example of docs/engine.md, run on the manual clock.
#include <gtest/gtest.h>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

namespace {

// Starts a coroutine from Start and logs a greeting half a second of game time later.
class Greeter : public Engine::Component {
 protected:
  void Start() override { Greet(Engine::Ref<Greeter>(this)).Forget(); }

 private:
  // Static, with a Ref instead of this, because the coroutine can outlive the component. The Ref
  // reads empty after destruction, so it must be tested after the wait and before it is used.
  static Engine::Task<> Greet(Engine::Ref<Greeter> self) {
    co_await Engine::Delay(500);
    if (!self) co_return;
    Engine::Log::Info("hello from " + self->gameObject().name());
  }
};

TEST(GuideExample, GreetsAfterHalfASecondOfGameTime) {
  Testing::TestApp app;
  Engine::LogCapture log;
  app->scenes().Register("Hello", [](Engine::Scene& scene) {
    Engine::GameObject::CreateRoot(scene, "greeter")->AddComponent<Greeter>();
  });
  app->Start("Hello");
  // The delay begins in frame 1 at 0.02 s and is due at 0.52 s. 25 frames reach 0.50 s, so the
  // greeting comes with the 26th step.
  app->RunFrames(25, 0.02);  // Start in frame 1, then 0.5 s of game time
  EXPECT_TRUE(log.Texts().empty());
  app->Step(0.02);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"hello from greeter"});
}

}  // namespace
