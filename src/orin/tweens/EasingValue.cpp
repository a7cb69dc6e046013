/*
 * Computes the value on each read from a start, an end and the time since the last change, so both
 * ways of changing it restamp modifiedTime.
 */
#include "orin/tweens/EasingValue.h"

#include <utility>

namespace Orin {

EasingValue::EasingValue(float value, Orin::EasingFunction::Function function) : from(value), toValue_(value) {
  SetEasingFunction(std::move(function));
}

void EasingValue::SetEasingFunction(Orin::EasingFunction::Function function) {
  // An empty function could not be called; it means the default.
  function_ = function ? std::move(function) : Orin::EasingFunction::Function(Orin::EasingFunction::Quad::EaseIn);
}

float EasingValue::Value() const {
  // Also keeps NormalizedElapsedTime from dividing by zero.
  if (duration == 0) return toValue_;
  return function_(from, toValue_, NormalizedElapsedTime());
}

void EasingValue::EaseTo(float value, float newDuration) {
  // Comes first, because Value reads the fields overwritten below.
  from = Value();
  toValue_ = value;
  duration = newDuration;
  modifiedTime = Now();
}

void EasingValue::JumpTo(float value) {
  from = toValue_ = value;
  duration = 0;
  modifiedTime = Now();
}

}  // namespace Orin
