#pragma once
// An orthographic camera for world-space drawing (the battle's cards and world canvases).
// It looks along +z from its Transform's position; orthographicSize is half the height it
// sees, in world units. The default camera at (960, 540) with size 540 sees exactly the
// reference canvas, so world units and canvas units agree until a scene moves or zooms it.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {

class Camera : public Component {
 public:
  float orthographicSize = 540;
  // Cameras draw in increasing depth; a greater depth is in front.
  float depth = 0;

  // The camera tagged main: the first enabled camera made, or nullptr.
  static Camera* main();

  // Screen points (origin bottom left) to world and back; z is the distance from the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World to canvas units of the reference canvas (what the drawing uses).
  Vector2 WorldToCanvasPoint(Vector3 world) const;
  Vector3 CanvasToWorldPoint(Vector2 canvas, float distance) const;
  // Canvas units per world unit.
  float canvasUnitsPerWorldUnit() const { return orthographicSize > 0 ? 540.0f / orthographicSize : 1.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
