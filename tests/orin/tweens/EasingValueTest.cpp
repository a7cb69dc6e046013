/*
 * Checks values and objects that move over time against exact formulas, with the test app stepping
 * the clocks by hand. EasingValue and PunchValue are polled: their result depends on how far a
 * clock has run since the movement began. Easing is a component instead, which glides its own
 * transform in fixed steps and switches itself on and off. The expected numbers therefore depend
 * on both the total time run and, for fixed-step cases, the step length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "orin/tweens/Easing.h"
#include "orin/tweens/EasingValue.h"
#include "orin/tweens/PunchValue.h"
#include "support/TestApp.h"

namespace {

using Engine::Vector3;
using Orin::EasingValue;
using Orin::EasingValueBase;
using Orin::PunchValue;

TEST(EasingValue, EasesInQuadraticallyByDefaultAndHoldsTheTarget) {
  Testing::TestApp app;
  EasingValue value(5);
  EXPECT_EQ(value.Value(), 5);
  EXPECT_TRUE(value.Completed());
  value.EaseTo(10, 2);
  EXPECT_FALSE(value.Completed());
  // Half a second is a quarter of the two-second way, so t is the elapsed share. At t = 0.5 the
  // value is 5 + 5 * 0.25 = 6.25.
  for (float t : {0.25f, 0.5f, 0.75f}) {
    app->RunFor(0.5, 0.05);
    EXPECT_NEAR(value.Value(), 5 + 5 * t * t, 1e-4) << t;
  }
  app->RunFor(0.5, 0.05);
  EXPECT_EQ(value.Value(), 10);
  EXPECT_TRUE(value.Completed());
  app->RunFor(3);
  EXPECT_EQ(value.Value(), 10);
  EXPECT_EQ(value.ToValue(), 10);
}

TEST(EasingValue, RedirectContinuesFromWhereItIsAndZeroDurationJumps) {
  Testing::TestApp app;
  EasingValue value(0, Orin::EasingFunction::Linear);
  value.EaseTo(10, 1);
  app->RunFor(0.5, 0.05);
  value.EaseTo(0, 1);  // from 5, not from 0 or 10
  EXPECT_NEAR(value.Value(), 5, 1e-4);
  app->RunFor(0.5, 0.05);
  // Halfway through the second ease, which runs from 5 down to 0.
  EXPECT_NEAR(value.Value(), 2.5f, 1e-4);

  // With no duration the target holds at once, without a frame in between.
  value.EaseTo(7, 0);
  EXPECT_EQ(value.Value(), 7);
  EXPECT_TRUE(value.Completed());
  value.JumpTo(-3);
  EXPECT_EQ(value.Value(), -3);
  EXPECT_EQ(value.ToValue(), -3);
}

TEST(EasingValue, EachTimeTypeReadsItsOwnClock) {
  Testing::TestApp app;
  EasingValue game(0, Orin::EasingFunction::Linear), real(0, Orin::EasingFunction::Linear),
      fixed(0, Orin::EasingFunction::Linear);
  real.timeType = EasingValueBase::TimeType::RealTime;
  fixed.timeType = EasingValueBase::TimeType::FixedTime;
  // Stops the game and fixed clocks while real time goes on, so only one of the three values may
  // move.
  Engine::Time::SetTimeScale(0);
  for (EasingValue* v : {&game, &real, &fixed}) v->EaseTo(1, 1);
  app->RunFor(0.5, 0.1);
  EXPECT_EQ(game.Value(), 0);
  EXPECT_NEAR(real.Value(), 0.5f, 1e-4);
  EXPECT_EQ(fixed.Value(), 0);
  Engine::Time::SetTimeScale(1);
  app->RunFrames(1, 0.05);  // fixed steps of 0.02: the fixed clock lags behind the game clock
  EXPECT_NEAR(game.Value(), 0.05f, 1e-4);
  // A frame of 0.05 holds two whole fixed steps of 0.02, which gives 0.04; the remaining 0.01
  // waits for a later frame.
  EXPECT_NEAR(fixed.Value(), 0.04f, 1e-4);
}

TEST(EasingValue, WrongTimeTypeLogsAndReadsTheClockAsZero) {
  Testing::TestApp app;
  // Takes the clocks away from 0 first, so that a reading of zero differs from the real time.
  app->RunFor(1);
  EasingValue value(0, Orin::EasingFunction::Linear);
  value.timeType = static_cast<EasingValueBase::TimeType>(7);
  Engine::LogCapture log;
  value.EaseTo(4, 2);  // starts at "0 s"
  app->RunFor(1);
  EXPECT_EQ(value.Value(), 0);  // the clock stands at 0 for it
  const auto texts = log.Texts();
  // One message comes from EaseTo and one from Value, the two calls made on the value during the
  // capture.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "wrong time type");
}

TEST(PunchValue, SwingsDecaysAndRestsAtZero) {
  Testing::TestApp app;
  PunchValue punch(1, 1);
  EXPECT_EQ(punch.Value(), 0);
  app->RunFor(0.075, 0.075);  // a quarter of the 0.3 period
  // At a quarter period the swing is at its peak, so only the decay 2^(-10 * 0.075) = 2^-0.75 is
  // left, about 0.59.
  EXPECT_NEAR(punch.Value(), std::exp2(-0.75f), 1e-4);
  EXPECT_NEAR(punch.Value(), 0.59f, 0.005);
  app->RunFor(0.075, 0.075);  // half a period: back through zero
  EXPECT_NEAR(punch.Value(), 0, 1e-4);
  // Brings the total to 0.075 + 0.075 + 0.85 = 1, the whole duration, where the punch must rest at
  // exactly 0.
  app->RunFor(0.85, 0.05);
  EXPECT_EQ(punch.Value(), 0);
  EXPECT_TRUE(punch.Completed());
  app->RunFor(1);
  EXPECT_EQ(punch.Value(), 0);
}

TEST(PunchValue, ZeroDurationRestsInsteadOfDividingByZero) {
  Testing::TestApp app;
  PunchValue punch(3, 0);
  app->Step(0.1);
  EXPECT_EQ(punch.Value(), 0);
  EXPECT_TRUE(punch.Completed());
}

// Members are initialised in declaration order, so app must stay above object: the object is
// created in a scene that app loads.
class EasingTest : public ::testing::Test {
 protected:
  EasingTest() : object(Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Glider")) {}
  Testing::TestApp app;
  Engine::GameObject* object;
};

TEST_F(EasingTest, DisablesItselfAtFirstAndGlidesOnTheFixedStep) {
  auto* easing = object->AddComponent<Orin::Easing>();
  // The component's first frame, in which it switches itself off because no goal was given.
  app->Step(0.02);
  EXPECT_FALSE(easing->enabled());
  EXPECT_EQ(easing->goal, Vector3(0, 0, 0));

  easing->MoveTo({100, 0, 0}, false);
  EXPECT_TRUE(easing->enabled());
  app->RunFor(1, 0.02);
  // 1% of the way is left after a second, whatever the step length.
  EXPECT_NEAR(object->transform().position().x, 99, 0.01);
  app->RunFor(1, 0.02);
  // The remaining way shrinks by the same factor again: 1% of 1% of 100 is 0.01.
  EXPECT_NEAR(object->transform().position().x, 99.99, 0.001);
  EXPECT_TRUE(easing->enabled());  // stays on after practically arriving
}

TEST_F(EasingTest, StepLengthDoesNotChangeTheGlide) {
  Engine::GameObject* other = Engine::GameObject::CreateRoot(*object->scene(), "Other");
  app->Step(0.02);
  auto* a = object->AddComponent<Orin::Easing>();
  auto* b = other->AddComponent<Orin::Easing>();
  app->Step(0.02);
  app->clock().SetFixedDeltaTime(0.005f);
  a->MoveTo({0, 50, 0}, false);
  app->RunFor(0.5, 0.02);
  const float fine = object->transform().position().y;
  app->clock().SetFixedDeltaTime(0.05f);
  b->MoveTo({0, 50, 0}, false);
  app->RunFor(0.5, 0.05);
  EXPECT_NEAR(other->transform().position().y, fine, 0.01);
  // Half a second leaves 0.01^0.5 = 0.1 of the way, so both objects end near 45, one with steps of
  // 0.005 and the other with 0.05.
  EXPECT_NEAR(fine, 50 - 50 * 0.1f, 0.01);
}

TEST_F(EasingTest, AnotherMoverWinsAndTheGlideStops) {
  auto* easing = object->AddComponent<Orin::Easing>();
  app->Step(0.02);
  easing->MoveTo({100, 0, 0}, false);
  app->RunFor(0.2, 0.02);
  // A position the glide did not write itself makes it give up instead of pulling the object back.
  object->transform().SetPosition({-5, 7, 0});
  app->RunFor(0.2, 0.02);
  EXPECT_FALSE(easing->enabled());
  EXPECT_EQ(object->transform().position(), Vector3(-5, 7, 0));
}

TEST_F(EasingTest, LocalGoalsUseTheParentSpaceAndAnEarlyMoveToIsKept) {
  object->transform().SetPosition({1000, 0, 0});
  object->transform().SetLocalScale({2, 2, 1});
  Engine::GameObject* child = object->CreateChild("Child");
  auto* easing = child->AddComponent<Orin::Easing>();
  // The first frame must not switch the component off here, or this goal would be lost.
  easing->MoveTo({10, 0, 0}, true);  // before the component's first frame
  app->RunFor(1, 0.02);
  EXPECT_TRUE(easing->enabled());
  EXPECT_NEAR(child->transform().localPosition().x, 9.9, 0.01);
  // The parent doubles the local 9.9 and adds its own 1000, which gives 1019.8.
  EXPECT_NEAR(child->transform().position().x, 1000 + 2 * 9.9, 0.05);
}

}  // namespace
