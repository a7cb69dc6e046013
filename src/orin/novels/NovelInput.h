#pragma once
// The reader's keys, wheel and right button in the story window, as players of story games
// expect them: advance (Enter, Space, gamepad A, the wheel turned down), back one line (Page
// Up, the wheel turned up), hide and show the interface (H, gamepad Y, the right button), the
// automatic mode (A) and skipping while Ctrl is held. The keys come by name from the key
// assignment; the window takes every key while it is in front, so nothing behind it acts.
#include <string>

#include "engine/core/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "orin/input/KeyBind.h"

namespace Orin {

class Novel;

// On the window's root: the key names.
class NovelKeys : public KeyBind {
 public:
  Engine::Ref<Novel> novel;  // set in the window

  bool BlockingSignals() const override { return true; }
  bool OnKeyDown(const std::string& name) override;
  bool OnKeyUp(const std::string& name) override;
};

// Beside each full-screen button of the window (the screen, the typing button, the one that
// brings the interface back): the wheel and the right button. Left clicks stay with the
// buttons themselves.
class NovelPointer : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IScrollHandler {
 public:
  Engine::Ref<Novel> novel;  // set in the window

  void OnPointerClick(Engine::PointerEventData& e) override;
  void OnScroll(Engine::PointerEventData& e) override;

 private:
  // A touchpad scrolls in fractions of a notch; a whole notch is one step.
  float wheel_ = 0;
};

}  // namespace Orin
