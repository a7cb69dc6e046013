/*
 * Left clicks and clicks from code share one gate in front of onClick.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Click();
}

}  // namespace Engine
