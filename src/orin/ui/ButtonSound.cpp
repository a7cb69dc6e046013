#include "orin/ui/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "orin/sound/InterfaceSounds.h"

namespace Orin {

void ButtonSound::Attach(Engine::Button& button) {
  if (button.gameObject().GetComponent<ButtonSound>()) return;
  button.gameObject().AddComponent<ButtonSound>();
  // Part of how the button is made, so it stays when run-time listeners are cleared.
  button.onClick.AddPersistentListener([] { InterfaceSounds::Play(InterfaceSounds::Click); });
}

void ButtonSound::OnPointerEnter(Engine::PointerEventData& e) {
  // Only a button that would answer, and not one the pointer drags something over.
  auto* button = gameObject().GetComponent<Engine::Button>();
  if (!button || !button->IsInteractable() || !button->isActiveAndEnabled() || e.dragging) return;
  InterfaceSounds::Play(InterfaceSounds::Hover);
}

}  // namespace Orin
