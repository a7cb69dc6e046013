/*
 * Finds cubic coefficients by solving four linear equations in a, b, c and d. Each fit picks one
 * matrix row per constraint and lists the wanted values in the same order; Solve then multiplies
 * the inverse matrix by those values. Fits with fewer than four constraints fill up with rows that
 * force the leading coefficients to zero.
 */
#include "orin/math/CubicFunction.h"

#include "orin/math/Matrix4x4.h"

namespace Orin {

namespace {
using Row = Matrix4x4::Row;

// One row of M · (a, b, c, d) = values per constraint.
Row PointRow(double t) { return {t * t * t, t * t, t, 1}; }
// The derivative of the point row by t: at t = 2 it reads (12, 4, 1, 0), for 12a + 4b + c.
Row VelocityRow(double t) { return {3 * t * t, 2 * t, 1, 0}; }
Row AccelRow(double t) { return {6 * t, 2, 0, 0}; }
// The quadratic fits drop the x³ term of their rows; this row pins a to 0.
Row QuadPointRow(double t) { return {0, t * t, t, 1}; }
Row QuadVelocityRow(double t) { return {0, 2 * t, 1, 0}; }
constexpr Row kForceA{1, 0, 0, 0};
constexpr Row kForceB{0, 1, 0, 0};

// Row i must belong to values[i]. The coefficients are narrowed to float only after the solve.
CubicFunction Solve(const Row& r0, const Row& r1, const Row& r2, const Row& r3, const Row& values) {
  const Row coefficients = Matrix4x4(r0, r1, r2, r3).Inverse() * values;
  return CubicFunction(static_cast<float>(coefficients[0]), static_cast<float>(coefficients[1]),
                       static_cast<float>(coefficients[2]), static_cast<float>(coefficients[3]));
}
}  // namespace

CubicFunction CubicFunction::Process4Points(float pt, float p, float qt, float q, float rt, float r, float st,
                                            float s) {
  return Solve(PointRow(pt), PointRow(qt), PointRow(rt), PointRow(st), {p, q, r, s});
}

CubicFunction CubicFunction::Process3PointsAndVelocity(float pt, float p, float qt, float q, float rt, float r,
                                                       float vt, float v) {
  return Solve(PointRow(pt), PointRow(qt), PointRow(rt), VelocityRow(vt), {p, q, r, v});
}

// For points 0 at t = 0 and 1 at t = 1 with zero velocity at both, the result is -2x³ + 3x².
CubicFunction CubicFunction::Process2PointsAnd2Velocities(float pt, float p, float qt, float q, float ut, float u,
                                                          float vt, float v) {
  return Solve(PointRow(pt), PointRow(qt), VelocityRow(ut), VelocityRow(vt), {p, q, u, v});
}

CubicFunction CubicFunction::Process2PointsVelocityAndAccel(float pt, float p, float qt, float q, float vt, float v,
                                                            float accelT, float accel) {
  return Solve(PointRow(pt), PointRow(qt), VelocityRow(vt), AccelRow(accelT), {p, q, v, accel});
}

CubicFunction CubicFunction::Process3Points(float pt, float p, float qt, float q, float rt, float r) {
  CubicFunction f = Solve(QuadPointRow(pt), QuadPointRow(qt), QuadPointRow(rt), kForceA, {p, q, r, 0});
  // Rounding in the inverse may leave a tiny residue, so the pinned coefficient is set to exactly
  // 0.
  f.a = 0;
  return f;
}

CubicFunction CubicFunction::Process2PointsAndVelocity(float pt, float p, float qt, float q, float vt, float v) {
  CubicFunction f = Solve(QuadPointRow(pt), QuadPointRow(qt), QuadVelocityRow(vt), kForceA, {p, q, v, 0});
  f.a = 0;
  return f;
}

CubicFunction CubicFunction::Process2Points(float pt, float p, float qt, float q) {
  // Points 1 at t = 0 and 5 at t = 2 give c = 2 and d = 1.
  CubicFunction f = Solve({0, 0, pt, 1}, {0, 0, qt, 1}, kForceA, kForceB, {p, q, 0, 0});
  f.a = 0;
  f.b = 0;
  return f;
}

}  // namespace Orin
