#pragma once
// Easing functions: (from, to, t) → the value at normalised time t, 0 to 1. Only Linear
// clamps t; the others trust their callers, which never pass a value outside 0..1.
#include <functional>

namespace Orin {

struct EasingFunction {
  using Function = std::function<float(float from, float to, float t)>;

  static float Linear(float from, float to, float t);
  struct Cubic {
    static float EaseOut(float from, float to, float t);
  };
  struct Quad {
    static float EaseIn(float from, float to, float t);
  };
  struct Quart {
    static float EaseOut(float from, float to, float t);
  };
};

}  // namespace Orin
