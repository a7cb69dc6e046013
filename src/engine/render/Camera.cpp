/*
 * Enabled cameras share one list. The conversions take a point's offset from the camera, scale it
 * between world and canvas units and shift it by half the reference canvas; the screen versions
 * pass through Screen's letterbox as well.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// The oldest entry wins; a camera disabled and enabled again rejoins at the back, so another may
// become main.
Camera* Camera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Vector3 Camera::CanvasToWorldPoint(Vector2 c, float distance) const {
  Vector3 pos = transform().position();
  float k = 1.0f / canvasUnitsPerWorldUnit();
  return {pos.x + (c.x - Screen::ReferenceWidth / 2) * k, pos.y + (c.y - Screen::ReferenceHeight / 2) * k,
          pos.z + distance};
}

Vector2 Camera::WorldToCanvasPoint(Vector3 w) const {
  Vector3 pos = transform().position();
  // With orthographicSize 270, k is 2: for a camera at x 960, world x 1000 lands at canvas x 1040.
  float k = canvasUnitsPerWorldUnit();
  return {(w.x - pos.x) * k + Screen::ReferenceWidth / 2, (w.y - pos.y) * k + Screen::ReferenceHeight / 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return CanvasToWorldPoint(Screen::ScreenToCanvas({screen.x, screen.y}), screen.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = Screen::CanvasToScreen(WorldToCanvasPoint(world));
  return {s.x, s.y, world.z - transform().position().z};
}

}  // namespace Engine
