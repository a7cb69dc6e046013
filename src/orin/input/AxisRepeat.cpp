/*
 * Steps at once when the reading first reaches the threshold, then by a deadline in next_: pushed
 * at 10.0 s, it steps again from 10.4 s and then 10.52 s on.
 */
#include "orin/input/AxisRepeat.h"

#include "orin/input/KeyNames.h"

namespace Orin {

int AxisRepeat::Step(float value, double now, std::int64_t frame) {
  // A skipped frame drops the held direction, so a stick still pushed steps at once; the same
  // frame is allowed because Pressed may have just stored it.
  if (frame != lastFrame_ + 1 && frame != lastFrame_) direction_ = 0;
  lastFrame_ = frame;
  const int dir = value >= Threshold ? 1 : (value <= -Threshold ? -1 : 0);
  if (dir == 0) {
    direction_ = 0;
    return 0;
  }
  if (dir != direction_) {
    direction_ = dir;
    next_ = now + FirstDelay;
    return dir;
  }
  if (now >= next_) {
    next_ = now + RepeatInterval;
    return dir;
  }
  return 0;
}

void AxisRepeat::Pressed(int direction, double now, std::int64_t frame) {
  direction_ = direction;
  next_ = now + FirstDelay;
  lastFrame_ = frame;
}

int AxisRepeat::PressDirection(const std::string& key, bool horizontal) {
  if (horizontal) return key == KeyNames::Right ? 1 : (key == KeyNames::Left ? -1 : 0);
  return key == KeyNames::Up ? 1 : (key == KeyNames::Down ? -1 : 0);
}

}  // namespace Orin
