#pragma once
// Group opacity: the alpha of every group from an object up to the root (or up to a group
// that ignores its parents) multiplies into the alpha of the graphics below it. A group that
// does not block raycasts lets the pointer through its graphics; a group that is not
// interactable makes the controls below it non-interactable.
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on and above an object say, enabled groups only.
  static float EffectiveAlpha(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);
  static bool IsInteractable(const GameObject& object);

 private:
  float alpha_ = 1;
};

}  // namespace Engine
