#pragma once
// Turns an axis reading (arrow keys, d-pad, stick) into discrete steps: one step when it is
// pushed, then, while it stays pushed, a step after a pause and steadily after that, like a
// held key on a keyboard. Real time, so a paused game still lets the player move.
#include <cstdint>
#include <string>

namespace Orin {

class AxisRepeat {
 public:
  static constexpr float Threshold = 0.5f;  // a stick counts as pushed from here
  static constexpr double FirstDelay = 0.4;
  static constexpr double RepeatInterval = 0.12;

  // The reading of this frame; -1, 0 or +1 to step now. A frame in which the reading was not
  // seen (someone in front took the axes) counts as released.
  int Step(float value, double now, std::int64_t frame);
  // A press of a key of the same axis, handled as a step of its own: the reading of the
  // frames that follow, while it is held, repeats only after the pause.
  void Pressed(int direction, double now, std::int64_t frame);
  // The step a named press stands for on this axis (Left/Right or Down/Up), or 0.
  static int PressDirection(const std::string& key, bool horizontal);

 private:
  int direction_ = 0;
  double next_ = 0;
  std::int64_t lastFrame_ = -2;
};

}  // namespace Orin
