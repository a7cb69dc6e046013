/*
 * Fits a 3D curve by running the matching scalar fit once per axis with the same times and that
 * axis's components. Since the times alone decide whether a fit can be solved, an unsolvable set
 * of times spoils all three axes together. The finished curve can then drive an object: MoveTo
 * hands a copy of it to a coroutine that writes one position per frame until the duration is
 * reached or the object is gone.
 */
#include "orin/math/CubicFunction3.h"

#include <algorithm>

#include "engine/async/Awaitables.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Orin {

CubicFunction3 CubicFunction3::Process4Points(float pt, Vector3 p, float qt, Vector3 q, float rt, Vector3 r,
                                              float st, Vector3 s) {
  return {CubicFunction::Process4Points(pt, p.x, qt, q.x, rt, r.x, st, s.x),
          CubicFunction::Process4Points(pt, p.y, qt, q.y, rt, r.y, st, s.y),
          CubicFunction::Process4Points(pt, p.z, qt, q.z, rt, r.z, st, s.z)};
}

// The velocity is a vector in units per unit of t, so its length sets the speed at vt as well as
// the direction.
CubicFunction3 CubicFunction3::Process3PointsAndVelocity(float pt, Vector3 p, float qt, Vector3 q, float rt,
                                                         Vector3 r, float vt, Vector3 v) {
  return {CubicFunction::Process3PointsAndVelocity(pt, p.x, qt, q.x, rt, r.x, vt, v.x),
          CubicFunction::Process3PointsAndVelocity(pt, p.y, qt, q.y, rt, r.y, vt, v.y),
          CubicFunction::Process3PointsAndVelocity(pt, p.z, qt, q.z, rt, r.z, vt, v.z)};
}

CubicFunction3 CubicFunction3::Process2PointsAnd2Velocities(float pt, Vector3 p, float qt, Vector3 q, float ut,
                                                            Vector3 u, float vt, Vector3 v) {
  return {CubicFunction::Process2PointsAnd2Velocities(pt, p.x, qt, q.x, ut, u.x, vt, v.x),
          CubicFunction::Process2PointsAnd2Velocities(pt, p.y, qt, q.y, ut, u.y, vt, v.y),
          CubicFunction::Process2PointsAnd2Velocities(pt, p.z, qt, q.z, ut, u.z, vt, v.z)};
}

// The two times vt and accelT are independent of the points' times; setting them equal to pt fixes
// how the motion starts.
CubicFunction3 CubicFunction3::Process2PointsVelocityAndAccel(float pt, Vector3 p, float qt, Vector3 q, float vt,
                                                              Vector3 v, float accelT, Vector3 accel) {
  return {CubicFunction::Process2PointsVelocityAndAccel(pt, p.x, qt, q.x, vt, v.x, accelT, accel.x),
          CubicFunction::Process2PointsVelocityAndAccel(pt, p.y, qt, q.y, vt, v.y, accelT, accel.y),
          CubicFunction::Process2PointsVelocityAndAccel(pt, p.z, qt, q.z, vt, v.z, accelT, accel.z)};
}

CubicFunction3 CubicFunction3::Process3Points(float pt, Vector3 p, float qt, Vector3 q, float rt, Vector3 r) {
  return {CubicFunction::Process3Points(pt, p.x, qt, q.x, rt, r.x),
          CubicFunction::Process3Points(pt, p.y, qt, q.y, rt, r.y),
          CubicFunction::Process3Points(pt, p.z, qt, q.z, rt, r.z)};
}

CubicFunction3 CubicFunction3::Process2PointsAndVelocity(float pt, Vector3 p, float qt, Vector3 q, float vt,
                                                         Vector3 v) {
  return {CubicFunction::Process2PointsAndVelocity(pt, p.x, qt, q.x, vt, v.x),
          CubicFunction::Process2PointsAndVelocity(pt, p.y, qt, q.y, vt, v.y),
          CubicFunction::Process2PointsAndVelocity(pt, p.z, qt, q.z, vt, v.z)};
}

CubicFunction3 CubicFunction3::Process2Points(float pt, Vector3 p, float qt, Vector3 q) {
  return {CubicFunction::Process2Points(pt, p.x, qt, q.x), CubicFunction::Process2Points(pt, p.y, qt, q.y),
          CubicFunction::Process2Points(pt, p.z, qt, q.z)};
}

namespace {
// A free coroutine so that it owns copies of everything it uses: the curve by value and the
// object through a Ref, never the caller's `this` or a raw pointer.
Engine::Task<> FollowCurve(CubicFunction3 curve, Engine::Ref<Engine::GameObject> target, float duration) {
  // The clock starts when this body first runs. Start is kept as a double and subtracted before
  // narrowing, so a long running time does not coarsen t.
  const double start = Engine::Time::time();
  while (true) {
    // Tested again after every wait, because the object can be destroyed while the coroutine is
    // suspended.
    if (!target) co_return;
    // Clamped so that a late frame cannot overshoot: with duration 1 and frames at 0, 0.4, 0.8 and
    // 1.2, t is 0, 0.4, 0.8 and 1.
    const float t = std::min(duration, static_cast<float>(Engine::Time::time() - start));
    target->transform().SetPosition(curve.Evaluate(t));
    // The end test follows the write, so a duration of 0 still places the object once, at
    // Evaluate(0).
    if (t >= duration) co_return;
    co_await Engine::NextFrame(Engine::Phase::Update);
  }
}
}  // namespace

// Not a coroutine itself: the curve and the Ref are made during the call, so a temporary curve may
// be gone before the task finishes.
Engine::Task<> CubicFunction3::MoveTo(Engine::Transform& transform, float duration) const {
  return FollowCurve(*this, Engine::Ref<Engine::GameObject>(&transform.gameObject()), duration);
}

}  // namespace Orin
