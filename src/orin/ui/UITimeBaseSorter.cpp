/*
 * Each frame, after the regular updates, turns the children to match the camera and reorders them
 * by the frame they were first seen in, then by depth.
 */
#include "orin/ui/UITimeBaseSorter.h"

#include <algorithm>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Orin {

void UITimeBaseSorter::LateUpdate() {
  Engine::GameObject& self = gameObject();
  if (self.childCount() == 0) {
    addedFrames.clear();
    return;
  }
  const Engine::Canvas* target = canvas.Get();
  const Engine::Camera* camera = target ? target->drawingCamera() : nullptr;
  if (!camera) camera = Engine::Camera::main();
  // Cameras look along +z and turn only about it, so the forward direction is always +z.
  const float cameraRotation = camera ? camera->transform().rotation() : 0.0f;
  const float parentRotation = self.transform().rotation();
  const int frame = Engine::Time::frameCount();

  depths.clear();
  std::vector<Engine::GameObject*> children;
  children.reserve(static_cast<std::size_t>(self.childCount()));
  for (const auto& owned : self.children()) {
    Engine::GameObject* child = owned.get();
    children.push_back(child);
    // Cancels the parent's turn: with the camera at 30 and the parent at 10, the local 20 gives 30
    // overall.
    child->transform().SetLocalRotation(cameraRotation - parentRotation);
    depths[child->GetInstanceID()] = child->transform().position().z;
    // Keeps the frame of an id already noted, so age counts from the first sighting.
    addedFrames.try_emplace(child->GetInstanceID(), frame);
  }
  // Children with frames 10, 10, 12 and z 5, 8, 9 end up in the z order 8, 5, 9.
  std::stable_sort(children.begin(), children.end(), [this](Engine::GameObject* a, Engine::GameObject* b) {
    const int fa = addedFrames[a->GetInstanceID()], fb = addedFrames[b->GetInstanceID()];
    if (fa != fb) return fa < fb;
    return depths[a->GetInstanceID()] > depths[b->GetInstanceID()];
  });
  // Works from the copied list, as moving siblings changes the one it was taken from.
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace Orin
