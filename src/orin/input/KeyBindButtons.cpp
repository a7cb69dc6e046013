/*
 * Turns a matching key name into a button click, with the name supplied by the subclass through
 * Key.
 */
#include "orin/input/KeyBindButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "orin/input/InputSetting.h"

namespace Orin {

Engine::Button* KeyButtonBase::button() {
  // Looked up on first use, and again whenever the reference is empty.
  if (!button_) button_ = GetComponent<Engine::Button>();
  return button_.Get();
}

bool KeyButtonBase::OnKeyDown(const std::string& key) {
  if (key != Key()) return false;
  Engine::Button* b = button();
  // Returning false leaves the key unconsumed, so a disabled button does not swallow it.
  if (!b || !b->gameObject().activeInHierarchy() || !b->enabled() || !b->interactable()) return false;
  b->Click();
  return true;
}

const std::string& SubmitKeyButton::Key() const { return InputSetting::Instance().Submit(); }
const std::string& CancelKeyButton::Key() const { return InputSetting::Instance().Cancel(); }

}  // namespace Orin
