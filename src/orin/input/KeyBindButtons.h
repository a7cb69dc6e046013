#pragma once
// Buttons clicked by a key name. Each needs an Engine::Button on its object, and clicks it
// only while it is active, enabled and interactable; otherwise the key goes on to the
// controls behind it.
#include <string>

#include "orin/input/KeyBind.h"

namespace Engine {
class Button;
}

namespace Orin {

class KeyButtonBase : public KeyBind {
 public:
  bool OnKeyDown(const std::string& key) override;

 protected:
  virtual const std::string& Key() const = 0;
  Engine::Button* button();

 private:
  Engine::Ref<Engine::Button> button_;
};

// Clicked by any name of the assignment.
class KeyBindButton : public KeyButtonBase {
 public:
  std::string key;  // set on the object

 protected:
  const std::string& Key() const override { return key; }
};

// A window's confirm button: the Submit name of InputSetting. Blocks what lies behind by
// default, so a dialog keeps the keys to itself.
class SubmitKeyButton : public KeyButtonBase {
 public:
  bool blockingSignals = true;  // set on the object
  bool BlockingSignals() const override { return blockingSignals; }

 protected:
  const std::string& Key() const override;
};

// A window's back or close button: the Cancel name of InputSetting.
class CancelKeyButton : public KeyButtonBase {
 public:
  bool blockingSignals = false;  // set on the object
  bool BlockingSignals() const override { return blockingSignals; }

 protected:
  const std::string& Key() const override;
};

}  // namespace Orin
