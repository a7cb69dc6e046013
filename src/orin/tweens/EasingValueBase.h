#pragma once
// A number that eases over time and is computed from the clock on every read, for components
// that read it when they need it (an opacity, a camera coordinate) instead of being driven by
// a tween loop.
#include <cstdint>

namespace Orin {

class EasingValueBase {
 public:
  enum class TimeType : std::int32_t {
    DefaultTime = 0,  // the game clock, which follows the time scale
    FixedTime = 1,    // the fixed-step clock
    RealTime = 2,     // real time since start-up
  };

  virtual ~EasingValueBase() = default;

  virtual float Value() const = 0;
  // Standing still, or the current movement has run its full duration.
  bool Completed() const;

  TimeType timeType = TimeType::DefaultTime;

 protected:
  EasingValueBase() = default;

  // The clock chosen by timeType; any other value logs "wrong time type" and reads 0.
  float Now() const;
  // (Now − modifiedTime) / duration clamped to 0..1. Check duration against 0 first.
  float NormalizedElapsedTime() const;

  float modifiedTime = 0;
  float duration = 0;  // 0: the value stands still
};

}  // namespace Orin
