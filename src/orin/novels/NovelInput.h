#pragma once
// The reader's keys, wheel and right button in the story window, as players of story games
// expect them: advance (Enter, Space, gamepad A, the wheel turned down), back one line (Page
// Up, the gamepad's left trigger, the wheel turned up), the history (L, the left shoulder, the
// wheel turned up at the first line), hide and show the interface (H, gamepad Y, the right
// button), the automatic mode (A) and skipping while Ctrl, the right shoulder or the right
// trigger is held. The keys come by name from the key
// assignment; the window takes every key while it is in front, so nothing behind it acts.
// The control row has keys of its own (NovelRowNavigator, below).
#include <string>

#include "engine/core/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "orin/input/AxisRepeat.h"
#include "orin/input/KeyBind.h"
#include "orin/input/KeyNavigator.h"

namespace Orin {

class Novel;

// On the window's root: the key names.
class NovelKeys : public KeyBind {
 public:
  Engine::Ref<Novel> novel;  // set in the window

  bool BlockingSignals() const override { return true; }
  bool OnKeyDown(const std::string& name) override;
  bool OnKeyUp(const std::string& name) override;
  // The triggers, read as axes: a pull past half way presses, letting go releases.
  bool OnAxis(const AxisPositions& axisPositions) override;

 private:
  // Whether each name was held at its last reading, keys and triggers alike (a held key reads
  // 1 on its name's axis too), so a key press is not taken a second time from its axis.
  bool skipHeld_ = false;
  bool backHeld_ = false;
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

namespace Orin {

// The control row from the keys alone, without taking Enter, Space or the gamepad's A away
// from reading: Down (d-pad or stick down) moves the highlight into the row, left and right
// move along it (and step the seek bar; the controls past the bar are reached round the row's
// ends), Submit presses the highlighted control, and Up or
// Cancel leaves the row, after which those keys advance the story again. While the row is
// highlighted, every key that would advance presses the control instead, so one press never
// does both. The reader's other keys (hide, auto, back, skip) keep working in the row.
class NovelRowNavigator : public KeyNavigator {
 public:
  Engine::Ref<Novel> novel;  // set in the window

  // Builds the navigator with its highlight as the last child of the window's root, moving
  // over the controls under row.
  static NovelRowNavigator& Attach(Engine::GameObject& root, Engine::GameObject& row, Engine::Ref<Novel> novel);

  bool InRow() const;
  void Leave() { Select(nullptr); }

  bool OnKeyDown(const std::string& key) override;
  bool OnAxis(const AxisPositions& axisPositions) override;

 protected:
  void LateUpdate() override;

 private:
  bool Enter();
  Engine::Selectable* TopAt(Engine::Vector2 at) const;
  void WrapAround(const Engine::Selectable* before, int step);
  AxisRepeat vertical_, horizontal_;
};

}  // namespace Orin
