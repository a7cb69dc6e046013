/*
 * Each curve multiplies the distance between the ends by a factor that runs from 0 at t = 0 to 1
 * at t = 1.
 */
#include "orin/tweens/EasingFunction.h"

#include <algorithm>

namespace Orin {

float EasingFunction::Linear(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// At t = 0.5, u is -0.5 and the factor is 0.875.
float EasingFunction::Cubic::EaseOut(float from, float to, float t) {
  const float u = t - 1;
  return from + (to - from) * (u * u * u + 1);
}

float EasingFunction::Quad::EaseIn(float from, float to, float t) { return from + (to - from) * t * t; }

float EasingFunction::Quart::EaseOut(float from, float to, float t) {
  const float u = t - 1;
  return from + (to - from) * (1 - u * u * u * u);
}

}  // namespace Orin
