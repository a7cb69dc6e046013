/*
 * Matches key names and raises the configured events, reporting a key as consumed only when an
 * event was raised.
 */
#include "orin/input/KeyBindEvent.h"

namespace Orin {

namespace {
bool Raise(Engine::Event<>& event) {
  if (event.GetPersistentEventCount() == 0) return false;
  event.Invoke();
  return true;
}
}  // namespace

bool KeyBindEvent::OnKeyDown(const std::string& name) { return name == key && Raise(onKeyDown); }
bool KeyBindEvent::OnKeyUp(const std::string& name) { return name == key && Raise(onKeyUp); }

bool KeyBindEvent::OnAxis(const AxisPositions& axisPositions) {
  for (const auto& [name, value] : axisPositions) {
    // A reading of exactly 0 is skipped, so a released axis stays available to controls behind.
    if (value == 0 || name != key) continue;
    if (Raise(onAxis)) return true;
  }
  return false;
}

}  // namespace Orin
