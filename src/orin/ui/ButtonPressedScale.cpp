/*
 * The handlers maintain two flags, pressed and hovered, and Refresh turns the pair into one target
 * scale and tweens towards it. OnDisable bypasses the tween and puts the scale back directly.
 */
#include "orin/ui/ButtonPressedScale.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "orin/tweens/Tween.h"

namespace Orin {

bool ButtonPressedScale::Responsive() {
  if (!button) button = Engine::Ref<Engine::Button>(gameObject().GetComponent<Engine::Button>());
  const Engine::Button* own = button.Get();
  return own && own->IsInteractable() && own->isActiveAndEnabled();
}

void ButtonPressedScale::OnPointerDown(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerButton::Left || !Responsive()) return;
  pressed = true;
  Refresh();
}

void ButtonPressedScale::OnPointerUp(Engine::PointerEventData& e) {
  // Responsive is not asked here: a button that was disabled during the press must still return to
  // its size.
  if (e.button != Engine::PointerButton::Left) return;
  pressed = false;
  Refresh();
}

void ButtonPressedScale::OnPointerEnter(Engine::PointerEventData&) {
  if (!Responsive()) return;
  hovered = true;
  Refresh();
}

void ButtonPressedScale::OnPointerExit(Engine::PointerEventData&) {
  hovered = false;
  Refresh();
}

void ButtonPressedScale::OnDisable() {
  // A window that closes under the pointer gets no exit; when it shows again the button
  // should not come back swollen.
  pressed = hovered = false;
  if (tween) tween->Halt();
  tween.reset();
  // Has to follow the transform back to 1. If it stayed at 0.9, the next press would find its
  // target already set and start no tween.
  toScale = {1, 1, 1};
  transform().SetLocalScale(toScale);
}

void ButtonPressedScale::Refresh() {
  // Pressed wins over hovered: with the default scales, a release over the button goes from 0.9 to
  // 1.1, and one outside it to 1.
  const Engine::Vector3 target = pressed ? scale : hovered ? hoveredScale : Engine::Vector3{1, 1, 1};
  if (target == toScale) return;
  toScale = target;
  if (tween) tween->Halt();
  tween = Tween::Scale(&gameObject(), tweenDuration, false)->To(target);
}

}  // namespace Orin
