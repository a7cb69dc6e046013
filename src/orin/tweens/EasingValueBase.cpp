/*
 * Turns the chosen clock into progress through the current movement.
 */
#include "orin/tweens/EasingValueBase.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Orin {

float EasingValueBase::Now() const {
  switch (timeType) {
    case TimeType::DefaultTime: return static_cast<float>(Engine::Time::time());
    case TimeType::FixedTime: return static_cast<float>(Engine::Time::fixedTime());
    case TimeType::RealTime: return static_cast<float>(Engine::Time::realtimeSinceStartup());
  }
  // Reached only by a value outside the enum, since each case returns.
  Engine::Log::Error("wrong time type");
  return 0;
}

float EasingValueBase::NormalizedElapsedTime() const {
  // Started at 2 with a duration of 4, a clock of 3 gives 0.25.
  return std::clamp((Now() - modifiedTime) / duration, 0.0f, 1.0f);
}

// Comparing with 1 is exact, as clamp returns its upper bound.
bool EasingValueBase::Completed() const { return duration == 0 || NormalizedElapsedTime() == 1; }

}  // namespace Orin
