/*
 * Drives tweens frame by frame and checks what they write, when they write it and how they report
 * their end. A tween starts counting when it is built, reads missing start or end values at its
 * first update, and writes once a frame until it completes, is halted or loses its target. The
 * finish reaches a waiter through FinishTask, and the first one reported is kept for later
 * readers. Most tests attach their waiter before the first step, so that the end is recorded as it
 * happens.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/Tween.h"
#include "support/TestApp.h"

namespace {

using Engine::Vector3;
using Orin::Tween;
using FinishType = Orin::Tweens::Task::FinishType;

constexpr double kFrame = 0.1;  // long frames keep the expected values readable

// The members are initialised in the order app, scene, object, and each needs the one before it,
// so their declarations must keep that order.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : scene(app.LoadEmptyScene()), object(Engine::GameObject::CreateRoot(scene, "Target")) {}

  // Keeps the finish of a tween where a test can look at it.
  struct Outcome {
    // Empty until the tween has finished, which lets a test tell "still running" from any finish
    // type.
    std::optional<FinishType> type;
  };
  // Both parameters are taken by value, so the suspended coroutine owns them and the outcome
  // outlives the caller's scope. If the awaited task faults, the assignment is skipped and type
  // stays empty.
  static Engine::Task<> Watch(Engine::Task<FinishType> finish, std::shared_ptr<Outcome> out) {
    out->type = co_await std::move(finish);
  }
  // Starts the waiter at once and lets it run on unattended; the shared outcome is the link back
  // to the test.
  std::shared_ptr<Outcome> Await(Orin::Tweens::Task& tween) {
    auto out = std::make_shared<Outcome>();
    Watch(tween.FinishTask(), out).Forget();
    return out;
  }

  Testing::TestApp app;
  Engine::Scene& scene;
  Engine::GameObject* object;
};

TEST(EasingFunction, ValuesAtKnownTimes) {
  using Orin::EasingFunction;
  EXPECT_FLOAT_EQ(EasingFunction::Linear(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(EasingFunction::Linear(2, 4, 1.5f), 4);  // only Linear clamps
  EXPECT_FLOAT_EQ(EasingFunction::Linear(2, 4, -1), 2);
  // Cubic ease-out covers 1 - 0.5^3 = 0.875 of the way at half time, so 8 gives 7. Quart covers 1
  // - 0.5^4 = 15/16, so 16 gives 15.
  EXPECT_FLOAT_EQ(EasingFunction::Cubic::EaseOut(0, 8, 0.5f), 7);
  EXPECT_FLOAT_EQ(EasingFunction::Quad::EaseIn(0, 8, 0.5f), 2);
  // Past the end the square goes on growing: 2 * 2 = 4, although the target is 1.
  EXPECT_FLOAT_EQ(EasingFunction::Quad::EaseIn(0, 1, 2), 4);
  EXPECT_FLOAT_EQ(EasingFunction::Quart::EaseOut(0, 16, 0.5f), 15);
  for (auto f : {EasingFunction::Cubic::EaseOut, EasingFunction::Quad::EaseIn, EasingFunction::Quart::EaseOut}) {
    EXPECT_FLOAT_EQ(f(3, 5, 0), 3);
    EXPECT_FLOAT_EQ(f(3, 5, 1), 5);
  }
}

TEST_F(TweenTest, ValueRunsOnTimeFromConstructionAndEndsExactly) {
  std::vector<float> seen;
  // Going from 0 to 7 in 0.35 s is 20 per second, so frames of 0.1 s give 2, 4 and 6. The fourth
  // frame would give 8 and is cut to 7.
  auto tween = Tween::Value(object, 0.35f, true)->From(0)->To(7)->Callback([&](float v) { seen.push_back(v); });
  auto outcome = Await(*tween);
  app->RunFrames(3, kFrame);  // counted from construction at t = 0
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 2, 1e-4);
  EXPECT_NEAR(seen[2], 6, 1e-4);
  EXPECT_FALSE(outcome->type);
  app->Step(kFrame);
  EXPECT_EQ(seen.back(), 7);  // clamped: the end value exactly
  EXPECT_EQ(outcome->type, FinishType::Completed);
  app->RunFrames(3, kFrame);
  // Three more frames add no call after the four that ran the tween.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TweenTest, ValueWithoutEndsCallsWithZeroAndCallbacksRunInOrder) {
  std::vector<int> order;
  std::vector<float> values;
  Tween::Value(object, 0.2f, true)
      ->Callback([&](float v) {
        order.push_back(1);
        values.push_back(v);
      })
      ->Callback([&](float) { order.push_back(2); });
  app->RunFrames(4, kFrame);
  // With neither end given both count as 0. Two frames fill the 0.2 s, and the other two add
  // nothing.
  EXPECT_EQ(values, (std::vector<float>{0, 0}));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnceAndCompletes) {
  auto tween = Tween::Scale(object, 0, true)->From({0, 0, 0})->To({2, 3, 4});
  auto outcome = Await(*tween);
  // One step must suffice: it applies the end value without dividing by the zero duration and
  // reports the finish.
  app->Step(kFrame);
  EXPECT_EQ(object->transform().localScale(), Vector3(2, 3, 4));
  EXPECT_EQ(outcome->type, FinishType::Completed);
}

// Writes a position in every Update, as a script that fights a tween would.
class Pusher : public Engine::Component {
 public:
  Vector3 where{100, 100, 100};

 protected:
  // Runs in the same frame as the tween, which must write afterwards for its value to be the one
  // left standing.
  void Update() override { transform().SetPosition(where); }
};

TEST_F(TweenTest, TweenWriteWinsOverAnUpdateWriteOfTheSameFrame) {
  object->AddComponent<Pusher>();
  Tween::Move(object, 1, true)->From({0, 0, 0})->To({10, 0, 0});
  app->Step(kFrame);
  // Cubic ease-out at a tenth of the time: 10 * (1 - 0.9^3) = 2.71, and not the 100 that Pusher
  // wrote.
  EXPECT_NEAR(object->transform().position().x, Orin::EasingFunction::Cubic::EaseOut(0, 10, 0.1f), 1e-4);
  EXPECT_EQ(object->transform().position().y, 0);
}

TEST_F(TweenTest, MoveDefaultsAreReadAtTheFirstUpdate) {
  object->transform().SetPosition({1, 2, 3});
  // Only From: goes from there to wherever the object is at the first update.
  auto tween = Tween::Move(object, 0.2f, true)->From({5, 5, 5});
  object->transform().SetPosition({9, 8, 7});  // still before the first update
  app->Step(kFrame);
  // Half of the 0.2 s gives t = 0.875, so x is 5 + 4 * 0.875 = 8.5 on the way to 9.
  const float t = Orin::EasingFunction::Cubic::EaseOut(0, 1, 0.5f);
  EXPECT_NEAR(object->transform().position().x, 5 + 4 * t, 1e-4);
  app->Step(kFrame);
  EXPECT_EQ(object->transform().position(), Vector3(9, 8, 7));
}

TEST_F(TweenTest, MoveToYLeavesTheOtherAxesToOthersAndLocalUsesTheParentSpace) {
  Engine::GameObject* child = object->CreateChild("Child");
  object->transform().SetPosition({100, 0, 0});
  child->transform().SetLocalPosition({1, 2, 3});
  Tween::Move(child, 0.1f, true)->Local(true)->ToY(10);
  // Changes x after the tween was built. The tween must write y alone, or this 4 would fall back
  // to 1.
  child->transform().SetLocalPosition({4, 2, 3});
  app->Step(kFrame);
  EXPECT_EQ(child->transform().localPosition(), Vector3(4, 10, 3));
  EXPECT_EQ(child->transform().position(), Vector3(104, 10, 3));
}

TEST_F(TweenTest, FinishTypesForHaltedDisabledAndDestroyedTargets) {
  struct Case {
    const char* what;
    std::function<void(Engine::GameObject&, Orin::Tweens::Task&)> act;
    FinishType expected;
    // Each case has one write from the step before act. The destroyed target gets a second,
    // because it still exists while the next frame's tweens run.
    std::size_t writes;  // a destroyed object lives on until the end of its frame
  };
  const std::vector<Case> cases = {
      {"halted", [](Engine::GameObject&, Orin::Tweens::Task& t) { t.Halt(); }, FinishType::Halted, 1},
      {"deactivated", [](Engine::GameObject& o, Orin::Tweens::Task&) { o.SetActive(false); },
       FinishType::DisabledTarget, 1},
      {"parent deactivated",
       [](Engine::GameObject& o, Orin::Tweens::Task&) { o.parent()->SetActive(false); }, FinishType::DisabledTarget,
       1},
      {"destroyed", [](Engine::GameObject& o, Orin::Tweens::Task&) { Engine::Object::Destroy(&o); },
       FinishType::DestroyedTarget, 2},
  };
  for (const Case& c : cases) {
    // The target is a child of object so that one case can end the tween through its parent.
    Engine::GameObject* target = object->CreateChild(c.what);
    std::vector<float> seen;
    auto tween = Tween::Value(target, 1, true)->From(0)->To(1)->Callback([&](float v) { seen.push_back(v); });
    auto outcome = Await(*tween);
    app->Step(kFrame);
    c.act(*target, *tween);
    app->RunFrames(2, kFrame);
    EXPECT_EQ(outcome->type, c.expected) << c.what;
    EXPECT_EQ(seen.size(), c.writes) << c.what;  // nothing written after the end
    // The parent case leaves object inactive, which would end the tweens of the following cases
    // before their first write.
    object->SetActive(true);
  }
  // No target at all counts as destroyed.
  auto none = Tween::Value(nullptr, 1, true);
  auto outcome = Await(*none);
  app->Step(kFrame);
  EXPECT_EQ(outcome->type, FinishType::DestroyedTarget);
}

TEST_F(TweenTest, HaltBeforeTheFirstUpdateAppliesNothingAndResumesTheWaiterAtOnce) {
  bool called = false;
  auto tween = Tween::Value(object, 1, true)->Callback([&](float) { called = true; });
  auto outcome = Await(*tween);
  tween->Halt();
  // Halt resumes the waiter inside the call itself, so code after co_await may run before Halt
  // returns.
  EXPECT_EQ(outcome->type, FinishType::Halted);  // before any frame ran
  EXPECT_TRUE(tween->Halted());
  app->RunFrames(2, kFrame);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, FirstReportWinsAndLateReadersSeeTheKeptFinish) {
  auto tween = Tween::Value(object, 0.1f, true);
  auto early = Await(*tween);
  app->Step(kFrame);
  EXPECT_EQ(early->type, FinishType::Completed);
  tween->Halt();  // too late: only the flag changes
  EXPECT_TRUE(tween->Halted());
  // Asking after the end gives a task that is already complete and holds the first finish, not the
  // later halt.
  Engine::Task<FinishType> late = tween->FinishTask();
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_EQ(late.Result(), FinishType::Completed);

  // Halted, and nobody asked until afterwards.
  auto halted = Tween::Value(object, 5, true);
  app->Step(kFrame);
  halted->Halt();
  app->Step(kFrame);
  Engine::Task<FinishType> afterHalt = halted->FinishTask();
  ASSERT_TRUE(afterHalt.IsCompleted());
  EXPECT_EQ(afterHalt.Result(), FinishType::Halted);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheTimeScaleIsZeroAndAScaledOneDoesNot) {
  // Must come before the tweens are built, because their time counts from construction.
  Engine::Time::SetTimeScale(0);
  std::vector<float> real, scaled;
  auto realTween = Tween::Value(object, 0.2f, false)->To(1)->Callback([&](float v) { real.push_back(v); });
  auto scaledTween = Tween::Value(object, 0.2f, true)->To(1)->Callback([&](float v) { scaled.push_back(v); });
  auto realOutcome = Await(*realTween);
  auto scaledOutcome = Await(*scaledTween);
  app->RunFrames(3, kFrame);
  EXPECT_EQ(real.back(), 1);
  EXPECT_EQ(realOutcome->type, FinishType::Completed);
  // The scaled tween is still updated each frame; its elapsed time stays 0, so it writes the start
  // value three times.
  EXPECT_EQ(scaled, (std::vector<float>{0, 0, 0}));
  EXPECT_FALSE(scaledOutcome->type);
  Engine::Time::SetTimeScale(1);
  // Two frames at normal scale make up the whole 0.2 s, as none of the halted time counted.
  app->RunFrames(2, kFrame);
  EXPECT_EQ(scaledOutcome->type, FinishType::Completed);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunAndTheLaterLoopWins) {
  auto first = Tween::Scale(object, 0.5f, true)->To({2, 2, 2});
  // Built second, so it writes after the first tween in each frame, and its value is what remains.
  auto second = Tween::Scale(object, 0.5f, true)->To({4, 4, 4});
  app->RunFrames(6, kFrame);
  EXPECT_EQ(object->transform().localScale(), Vector3(4, 4, 4));
}

TEST_F(TweenTest, AFailingApplyIsLoggedAndPassedToTheWaiter) {
  Engine::LogCapture log;
  auto tween = Tween::Value(object, 1, true)->Callback([](float) { throw std::runtime_error("no audio source"); });
  // Requested before the failing step, so the exception has a waiter to go to and stays out of the
  // log.
  Engine::Task<FinishType> finish = tween->FinishTask();
  app->Step(kFrame);
  ASSERT_TRUE(finish.IsCompleted());
  EXPECT_THROW(finish.Result(), std::runtime_error);
  // A second request after the failure throws as well, since the exception is kept with the tween.
  EXPECT_THROW(tween->FinishTask().Result(), std::runtime_error);
  EXPECT_TRUE(log.Texts().empty());  // the waiter got it

  // Nobody waits: the log gets it, once.
  auto unwatched = Tween::Value(object, 1, true)->Callback([](float) { throw std::runtime_error("bad callback"); });
  app->Step(kFrame);
  // The capture covers the whole test, so a single entry also shows that the first failure was not
  // logged later.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"bad callback"});
}

}  // namespace
