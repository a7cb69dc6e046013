/*
 * Moves the group's opacity between two levels as the pointer enters and leaves, running one tween
 * at a time from whatever opacity the group has reached.
 */
#include "orin/ui/HoveredGroupAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "orin/tweens/Tween.h"

namespace Orin {

void HoveredGroupAlpha::OnPointerEnter(Engine::PointerEventData&) {
  if (!Engine::Display::cursorVisible()) return;
  FadeTo(hoverAlpha);
}

void HoveredGroupAlpha::OnPointerExit(Engine::PointerEventData&) { FadeTo(normalAlpha); }

void HoveredGroupAlpha::FadeTo(float alpha) {
  if (toAlpha == alpha) return;
  auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
  if (!group) return;
  // Recorded only once a group is found, so a call without one doesn't block a later attempt at
  // the same opacity.
  toAlpha = alpha;
  if (tween) tween->Halt();
  Engine::Ref<Engine::CanvasGroup> target(group);
  tween = Tween::Value(&gameObject(), duration, false)->From(group->alpha())->To(alpha)->Callback([target](float a) {
    if (Engine::CanvasGroup* g = target.Get()) g->SetAlpha(a);
  });
}

}  // namespace Orin
