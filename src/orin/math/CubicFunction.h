#pragma once
// f(x) = a·x³ + b·x² + c·x + d, and the fits that find one through given points, slopes and
// an acceleration. A camera path of the game is fitted with these and then followed.
namespace Orin {

class CubicFunction {
 public:
  float a = 0, b = 0, c = 0, d = 0;

  constexpr CubicFunction() = default;
  constexpr CubicFunction(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}

  constexpr float Evaluate(float x) const { return ((a * x + b) * x + c) * x + d; }
  constexpr float Velocity(float x) const { return (3 * a * x + 2 * b) * x + c; }

  // Each fit meets all of its constraints: f(t) = value for points, f'(t) = value for
  // velocities, f''(t) = value for the acceleration. Times must differ where the constraints
  // are of the same kind; a system without a unique solution gives non-finite coefficients.
  static CubicFunction Process4Points(float pt, float p, float qt, float q, float rt, float r, float st, float s);
  static CubicFunction Process3PointsAndVelocity(float pt, float p, float qt, float q, float rt, float r, float vt,
                                                 float v);
  static CubicFunction Process2PointsAnd2Velocities(float pt, float p, float qt, float q, float ut, float u,
                                                    float vt, float v);
  static CubicFunction Process2PointsVelocityAndAccel(float pt, float p, float qt, float q, float vt, float v,
                                                      float accelT, float accel);
  // Quadratic (a = 0).
  static CubicFunction Process3Points(float pt, float p, float qt, float q, float rt, float r);
  static CubicFunction Process2PointsAndVelocity(float pt, float p, float qt, float q, float vt, float v);
  // Linear (a = b = 0).
  static CubicFunction Process2Points(float pt, float p, float qt, float q);

  constexpr bool operator==(const CubicFunction&) const = default;
};

}  // namespace Orin
