#pragma once
// A decaying "punch": starts at 0, swings with a period of 0.3 of the duration, shrinks by
// 2^(−10·t), and is exactly 0 again once the duration has passed. For shakes and bumps.
#include "orin/tweens/EasingValueBase.h"

namespace Orin {

class PunchValue : public EasingValueBase {
 public:
  // The clock is read now, on the game clock (timeType is still the default here).
  PunchValue(float amplitude, float duration);

  float Value() const override;

  float amplitude;
};

}  // namespace Orin
