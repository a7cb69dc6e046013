/*
 * Answers what the enabled groups on and above an object add up to: opacity, raycast blocking and
 * interactivity. The three queries share one upward walk and hand it a callback that folds in each
 * group; a callback that returns false ends the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void CanvasGroup::SetAlpha(float a) {
  float clamped = std::clamp(a, 0.0f, 1.0f);
  // Comparing after clamping means that setting 1.5 on a group already at 1 requests no redraw.
  if (clamped == alpha_) return;
  alpha_ = clamped;
  Redraw::Request();
}

namespace {
// Walks the enabled groups from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      // The flag takes effect after the object's last group, so other groups on the same object
      // still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) blocks = false;
    // One refusal settles the answer, so the walk ends there.
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

}  // namespace Engine
