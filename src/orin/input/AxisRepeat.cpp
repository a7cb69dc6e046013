#include "orin/input/AxisRepeat.h"

namespace Orin {

int AxisRepeat::Step(float value, double now, std::int64_t frame) {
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

}  // namespace Orin
