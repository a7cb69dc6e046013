#pragma once
// Raises events on one key name: down, up, or a non-zero axis reading. It answers (and
// consumes the key) only through listeners configured on the object (persistent ones); an
// event with nothing but run-time listeners leaves the key to the controls behind.
#include <string>

#include "engine/base/Event.h"
#include "orin/input/KeyBind.h"

namespace Orin {

class KeyBindEvent : public KeyBind {
 public:
  // Set on the object.
  std::string key;
  Engine::Event<> onKeyDown;
  Engine::Event<> onKeyUp;
  Engine::Event<> onAxis;

  bool OnKeyDown(const std::string& name) override;
  bool OnKeyUp(const std::string& name) override;
  bool OnAxis(const AxisPositions& axisPositions) override;
};

// Swallows every key: nothing behind it hears anything while it is active.
class KeySignalBlocker : public KeyBind {
 public:
  bool BlockingSignals() const override { return true; }
  bool OnKeyDown(const std::string&) override { return true; }
  bool OnKeyUp(const std::string&) override { return true; }
  bool OnAxis(const AxisPositions&) override { return true; }
};

}  // namespace Orin
