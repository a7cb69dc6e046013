#include "orin/tweens/PunchValue.h"

#include <cmath>
#include <numbers>

namespace Orin {

PunchValue::PunchValue(float amplitude_, float duration_) : amplitude(amplitude_) {
  duration = duration_;
  modifiedTime = Now();
}

float PunchValue::Value() const {
  // Without a duration there is no swing to read; the value stands at rest.
  if (!(duration > 0)) return 0;
  const float t = NormalizedElapsedTime();
  if (t == 0 || t == 1) return 0;
  return amplitude * std::exp2(-10 * t) * std::sin(2 * std::numbers::pi_v<float> * t / 0.3f);
}

}  // namespace Orin
