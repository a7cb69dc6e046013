#pragma once
// An eased number: EaseTo starts a movement from wherever the value is now, JumpTo sets it.
#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/EasingValueBase.h"

namespace Orin {

class EasingValue : public EasingValueBase {
 public:
  // Without a function the value eases in quadratically.
  explicit EasingValue(float value, Orin::EasingFunction::Function function = nullptr);

  float Value() const override;
  float ToValue() const { return toValue_; }

  // A redirected movement continues from where it is; a duration of 0 jumps.
  void EaseTo(float value, float duration);
  void JumpTo(float value);

  const Orin::EasingFunction::Function& EasingFunction() const { return function_; }
  void SetEasingFunction(Orin::EasingFunction::Function function);

 protected:
  float from = 0;

 private:
  float toValue_ = 0;
  Orin::EasingFunction::Function function_;
};

}  // namespace Orin
