/*
 * Holds an on/off state and fades a graphic in or out to match. Clicks and both public setters go
 * through Set, which ignores an unchanged state and starts the graphic's change before notifying.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic(toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = Ref<Graphic>(g);
  ShowGraphic(true);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Matches the graphic to the state at once, without a fade.
  ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace Engine
