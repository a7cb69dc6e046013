/*
 * Checks cubics a·t³ + b·t² + c·t + d that are fitted to points, velocities and accelerations at
 * given times, the 4 × 4 matrix inverse, and the three-axis form that can also move a transform
 * along its path. Most fits are tested by sampling a known polynomial and expecting its
 * coefficients back. The movement tests start a TestApp and advance it by hand, because MoveTo
 * returns a task that goes on from frame to frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "orin/math/CubicFunction.h"
#include "orin/math/CubicFunction3.h"
#include "orin/math/Matrix4x4.h"
#include "support/TestApp.h"

namespace {

using Orin::CubicFunction;
using Orin::CubicFunction3;
using Engine::Vector3;

// Allows 1e-5 per coefficient because fitting in floating point leaves small rounding errors.
void ExpectCoefficients(const CubicFunction& f, float a, float b, float c, float d) {
  EXPECT_NEAR(f.a, a, 1e-5f);
  EXPECT_NEAR(f.b, b, 1e-5f);
  EXPECT_NEAR(f.c, c, 1e-5f);
  EXPECT_NEAR(f.d, d, 1e-5f);
}

TEST(CubicFunction, EvaluatesPolynomialAndItsSlope) {
  const CubicFunction f(1, -2, 3, -4);
  // The value is 8 − 8 + 6 − 4 = 2, and the slope 3t² − 4t + 3 gives 12 − 8 + 3 = 7.
  EXPECT_FLOAT_EQ(f.Evaluate(2), 8 - 8 + 6 - 4);
  EXPECT_FLOAT_EQ(f.Velocity(2), 12 - 8 + 3);
}

TEST(CubicFunction, FitsOfTheListedExamples) {
  // Arguments come as time and value in turn: (0, 1) and (2, 5) give the slope 4 / 2 = 2 and the
  // offset 1.
  const CubicFunction line = CubicFunction::Process2Points(0, 1, 2, 5);
  ExpectCoefficients(line, 0, 0, 2, 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 3);

  ExpectCoefficients(CubicFunction::Process3Points(0, 0, 1, 1, 2, 4), 0, 1, 0, 0);
  // The smooth step 3x² − 2x³.
  ExpectCoefficients(CubicFunction::Process2PointsAnd2Velocities(0, 0, 1, 1, 0, 0, 1, 0), -2, 3, 0, 0);
}

// Each fit must meet every one of its constraints, at times that are not the easy 0 and 1.
TEST(CubicFunction, EveryFitMeetsItsConstraints) {
  const CubicFunction truth(0.5f, -1.25f, 2, 3);
  auto f = [&](float t) { return truth.Evaluate(t); };
  auto v = [&](float t) { return truth.Velocity(t); };
  // The second derivative of the cubic, worked out here from its coefficients.
  auto acc = [&](float t) { return 6 * truth.a * t + 2 * truth.b; };

  // Four independent constraints fix a cubic completely, so a fit that meets them all must return
  // the coefficients of truth.
  ExpectCoefficients(CubicFunction::Process4Points(-1, f(-1), 0.5f, f(0.5f), 2, f(2), 3, f(3)), 0.5f, -1.25f, 2, 3);
  ExpectCoefficients(CubicFunction::Process3PointsAndVelocity(-1, f(-1), 1, f(1), 2, f(2), 1.5f, v(1.5f)), 0.5f,
                     -1.25f, 2, 3);
  ExpectCoefficients(CubicFunction::Process2PointsAnd2Velocities(-1, f(-1), 2, f(2), 0.5f, v(0.5f), 3, v(3)), 0.5f,
                     -1.25f, 2, 3);
  ExpectCoefficients(CubicFunction::Process2PointsVelocityAndAccel(0, f(0), 2, f(2), 1, v(1), 3, acc(3)), 0.5f,
                     -1.25f, 2, 3);

  // Three constraints fix only a quadratic, so the sample has no cubic term and the fit must
  // return a = 0.
  const CubicFunction quad(0, 2, -3, 1);
  ExpectCoefficients(CubicFunction::Process3Points(-1, quad.Evaluate(-1), 1, quad.Evaluate(1), 4, quad.Evaluate(4)),
                     0, 2, -3, 1);
  ExpectCoefficients(
      CubicFunction::Process2PointsAndVelocity(-1, quad.Evaluate(-1), 3, quad.Evaluate(3), 2, quad.Velocity(2)), 0, 2,
      -3, 1);
}

TEST(CubicFunction, SameTimesGiveNonFiniteCoefficientsNotACrash) {
  // Both points lie at time 1, so the slope would be 5 / 0. Callers have to keep the times apart,
  // as the result is not finite and no exception is thrown.
  const CubicFunction f = CubicFunction::Process2Points(1, 0, 1, 5);
  EXPECT_FALSE(std::isfinite(f.c) && std::isfinite(f.d));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
  const Orin::Matrix4x4 m({2, -1, 0, 3}, {1, 4, -2, 0.5}, {0, 3, 5, -1}, {-2, 0.25, 1, 6});
  const Orin::Matrix4x4 inv = m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += inv(r, k) * m(k, c);
      // The tolerance is far finer than float precision, so the inverse must be computed in
      // double.
      EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
    }
}

TEST(CubicFunction3, FitsEachAxisSeparately) {
  const CubicFunction3 path =
      CubicFunction3::Process2PointsAnd2Velocities(0, {0, 1, 2}, 1, {1, 3, 2}, 0, {0, 0, 0}, 1, {0, 0, 0});
  // Zero velocity at both ends gives the smooth step on each axis, scaled by the distance: x runs
  // 0 to 1, y runs 1 to 3 and so has doubled coefficients plus the offset 1, and z stays at 2.
  ExpectCoefficients(path.x, -2, 3, 0, 0);
  ExpectCoefficients(path.y, -4, 6, 0, 1);
  ExpectCoefficients(path.z, 0, 0, 0, 2);
  const Vector3 mid = path.Evaluate(0.5f);
  EXPECT_NEAR(mid.x, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.y, 2.0f, 1e-5f);
  EXPECT_NEAR(path.Velocity(0.5f).x, 1.5f, 1e-5f);
}

TEST(CubicFunction3, MoveToFollowsTheGameClockAndEndsExactlyOnTheLastPoint) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::GameObject* object = Engine::GameObject::CreateRoot(scene, "Camera");
  const CubicFunction3 path = CubicFunction3::Process2Points(0, {0, 0, 0}, 1, {10, 20, 0});

  // The second argument is the path time at which to stop, so the object covers only the first
  // quarter of the path, up to (2.5, 5, 0).
  Engine::Task<> move = path.MoveTo(object->transform(), 0.25f);
  EXPECT_EQ(object->transform().position(), Vector3(0, 0, 0));  // the first write happens at once
  app->Step(0.1);
  EXPECT_NEAR(object->transform().position().x, 1.0f, 1e-4f);
  app->Step(0.1);
  // Two steps reach time 0.2, still short of 0.25; the third would reach 0.3.
  EXPECT_FALSE(move.IsCompleted());
  app->Step(0.1);  // past the end: clamped to the last point
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_EQ(object->transform().position(), path.Evaluate(0.25f));
}

TEST(CubicFunction3, MoveToEndsQuietlyWhenTheObjectIsDestroyed) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::GameObject* object = Engine::GameObject::CreateRoot(scene, "Camera");
  const CubicFunction3 path = CubicFunction3::Process2Points(0, {0, 0, 0}, 1, {1, 0, 0});
  Engine::Task<> move = path.MoveTo(object->transform(), 5);
  // The object goes away while the move is under way. The task must then end by itself, without an
  // exception reaching whoever awaits it.
  Engine::Object::Destroy(object);
  app->RunFrames(3);
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_FALSE(move.IsFaulted());
}

}  // namespace
