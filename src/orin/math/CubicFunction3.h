#pragma once
// A 3D path made of one cubic per axis, fitted axis by axis, and a task that moves an object
// along it.
#include "engine/async/Task.h"
#include "engine/base/Math.h"
#include "orin/math/CubicFunction.h"

namespace Engine {
class Transform;
}

namespace Orin {

class CubicFunction3 {
 public:
  using Vector3 = Engine::Vector3;

  CubicFunction x, y, z;

  constexpr CubicFunction3() = default;
  constexpr CubicFunction3(CubicFunction x_, CubicFunction y_, CubicFunction z_) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 Evaluate(float t) const { return {x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)}; }
  constexpr Vector3 Velocity(float t) const { return {x.Velocity(t), y.Velocity(t), z.Velocity(t)}; }

  static CubicFunction3 Process4Points(float pt, Vector3 p, float qt, Vector3 q, float rt, Vector3 r, float st,
                                       Vector3 s);
  static CubicFunction3 Process3PointsAndVelocity(float pt, Vector3 p, float qt, Vector3 q, float rt, Vector3 r,
                                                  float vt, Vector3 v);
  static CubicFunction3 Process2PointsAnd2Velocities(float pt, Vector3 p, float qt, Vector3 q, float ut, Vector3 u,
                                                     float vt, Vector3 v);
  static CubicFunction3 Process2PointsVelocityAndAccel(float pt, Vector3 p, float qt, Vector3 q, float vt,
                                                       Vector3 v, float accelT, Vector3 accel);
  static CubicFunction3 Process3Points(float pt, Vector3 p, float qt, Vector3 q, float rt, Vector3 r);
  static CubicFunction3 Process2PointsAndVelocity(float pt, Vector3 p, float qt, Vector3 q, float vt, Vector3 v);
  static CubicFunction3 Process2Points(float pt, Vector3 p, float qt, Vector3 q);

  // Sets the object's world position to Evaluate(t) once per frame in the update phase, t
  // running on the game clock from 0 to duration; the last position written is exactly
  // Evaluate(duration). Ends early, quietly, when the object is destroyed.
  Engine::Task<> MoveTo(Engine::Transform& transform, float duration) const;

  constexpr bool operator==(const CubicFunction3&) const = default;
};

}  // namespace Orin
