#pragma once
// Keeps camera-facing children in the order they appeared: each frame (late update) every
// child turns to the camera, and the children are ordered by the frame they were first seen,
// the farthest first among those of one frame, so the newest and nearest draws on top.
#include <unordered_map>

#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Orin {

class UITimeBaseSorter : public Engine::Component {
 public:
  Engine::Ref<Engine::Canvas> canvas;  // set on the object: its camera is the one to face

 protected:
  void LateUpdate() override;

 private:
  // Keyed by instance id: an id is never reused, so a new child never inherits the entry of
  // one that left (entries stay until the object has no children at all).
  std::unordered_map<int, int> addedFrames;
  std::unordered_map<int, float> depths;
};

}  // namespace Orin
