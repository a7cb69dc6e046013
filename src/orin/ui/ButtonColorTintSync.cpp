/*
 * Pointer and selection events merely set flags. Once a frame Update combines them with the
 * button's own state into one colour, and starts a cross-fade on the targets when that colour
 * differs from the last one sent. Because it polls, a change of interactability or of the button's
 * colour block is picked up without an event.
 */
#include "orin/ui/ButtonColorTintSync.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Orin {

void ButtonColorTintSync::Awake() { GetButton(); }

Engine::Button* ButtonColorTintSync::GetButton() {
  // Repeats the lookup while the reference is empty, so a button added after Awake is still found.
  if (!button) button = Engine::Ref<Engine::Button>(gameObject().GetComponent<Engine::Button>());
  return button.Get();
}

void ButtonColorTintSync::OnDisable() {
  // A pointer that left while we were off sends no exit; start clean when back.
  isPointerDown = isPointerInside = hasSelect = false;
}

void ButtonColorTintSync::OnPointerDown(Engine::PointerEventData& e) {
  if (e.button == Engine::PointerButton::Left) isPointerDown = true;
}

void ButtonColorTintSync::OnPointerUp(Engine::PointerEventData& e) {
  if (e.button == Engine::PointerButton::Left) isPointerDown = false;
}

void ButtonColorTintSync::OnPointerEnter(Engine::PointerEventData&) { isPointerInside = true; }
void ButtonColorTintSync::OnPointerExit(Engine::PointerEventData&) { isPointerInside = false; }
void ButtonColorTintSync::OnSelect(Engine::BaseEventData&) { hasSelect = true; }
void ButtonColorTintSync::OnDeselect(Engine::BaseEventData&) { hasSelect = false; }

void ButtonColorTintSync::Update() {
  Engine::Button* own = GetButton();
  if (!own) return;
  const Engine::ColorBlock& colors = own->colors();
  Engine::Color color;
  float duration = colors.fadeDuration;
  // The order of these tests is the priority: disabled beats pressed, pressed beats selected,
  // selected beats hovered. A selected button thus keeps selectedColor when the pointer leaves.
  if (!own->IsInteractable()) {
    color = colors.disabledColor;
    duration = 0;
  } else if (isPointerDown) {
    color = colors.pressedColor;
  } else if (hasSelect) {
    color = colors.selectedColor;
  } else if (isPointerInside) {
    color = colors.highlightedColor;
  } else {
    color = colors.normalColor;
  }
  // A target appended to the list later gets its first colour at the next change, not at once.
  if (color == currentColor) return;
  currentColor = color;
  for (const auto& target : targets)
    if (Engine::Graphic* graphic = target.Get()) graphic->CrossFadeColor(color, duration, true, true);
}

}  // namespace Orin
