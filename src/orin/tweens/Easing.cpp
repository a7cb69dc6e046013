#include "orin/tweens/Easing.h"

#include <cmath>

#include "engine/base/Time.h"

namespace Orin {

namespace {
float SquaredDistance(Engine::Vector3 a, Engine::Vector3 b) {
  const Engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void Easing::Start() {
  // A MoveTo made before the first frame (right after the component was added) must not
  // be undone here.
  if (moveRequested_) return;
  goal = transform().position();
  SetEnabled(false);
}

void Easing::MoveTo(Engine::Vector3 position, bool local_) {
  goal = position;
  local = local_;
  moveRequested_ = true;
  SetEnabled(true);
  previousPosition = CurrentPosition();
}

Engine::Vector3 Easing::CurrentPosition() const {
  return local ? transform().localPosition() : transform().position();
}

void Easing::FixedUpdate() {
  const Engine::Vector3 current = CurrentPosition();
  if (SquaredDistance(current, previousPosition) >= 1e-10f) {
    // Somebody else moved the object: they win.
    SetEnabled(false);
    return;
  }
  const float keep = std::pow(0.01f, Engine::Time::fixedDeltaTime());
  const Engine::Vector3 next = goal + (current - goal) * keep;
  if (local) transform().SetLocalPosition(next);
  else transform().SetPosition(next);
  // What the transform holds, not what we computed, so that the round trip through the
  // parents' transforms is not mistaken for somebody else's move.
  previousPosition = CurrentPosition();
}

}  // namespace Orin
