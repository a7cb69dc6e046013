/*
 * Turns real frame durations into game time and fixed steps. BeginFrame must come first in a
 * frame: it adds the scaled time to a debt that NextFixedStep pays off one step per call. The Time
 * functions forward to the registered clock.
 */
#include "engine/base/Time.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
Clock* currentClock = nullptr;
}

Clock& Clock::Current() {
  if (!currentClock) throw std::logic_error("no app is running");
  return *currentClock;
}

void Clock::SetCurrent(Clock* clock) { currentClock = clock; }

void Clock::BeginFrame(std::int64_t realDeltaMicros) {
  if (realDeltaMicros < 0) realDeltaMicros = 0;
  ++frameCount_;
  realMicros_ += realDeltaMicros;
  // Only game time is capped; the real clock above takes the full duration.
  unscaledDeltaMicros_ = realDeltaMicros < maxDeltaMicros_ ? realDeltaMicros : maxDeltaMicros_;
  double scaled = static_cast<double>(unscaledDeltaMicros_) * timeScale_ + scaledRemainder_;
  // The small epsilon keeps a product just under a whole number from losing a microsecond. At
  // scale 0.5, 16667 gives 8333 and carries 0.5, so the next such frame gives 8334.
  std::int64_t whole = static_cast<std::int64_t>(std::floor(scaled + 1e-9));
  scaledRemainder_ = scaled - static_cast<double>(whole);
  if (scaledRemainder_ < 0) scaledRemainder_ = 0;
  deltaMicros_ = whole;
  gameMicros_ += whole;
  fixedOwedMicros_ += whole;
}

void Clock::SetFixedDeltaTime(float seconds) {
  std::int64_t us = static_cast<std::int64_t>(std::llround(seconds * 1e6));
  // At least 1, since a zero step would never use up the debt.
  fixedDeltaMicros_ = us > 0 ? us : 1;
}

bool Clock::NextFixedStep() {
  // What is left carries over: 50000 owed at 20000 a step runs twice and keeps 10000.
  if (fixedOwedMicros_ < fixedDeltaMicros_) {
    inFixedStep_ = false;
    return false;
  }
  fixedOwedMicros_ -= fixedDeltaMicros_;
  fixedMicros_ += fixedDeltaMicros_;
  inFixedStep_ = true;
  return true;
}

namespace Time {
double time() { return Clock::Current().time(); }
float deltaTime() { return Clock::Current().deltaTime(); }
float unscaledDeltaTime() { return Clock::Current().unscaledDeltaTime(); }
double realtimeSinceStartup() { return Clock::Current().realtimeSinceStartup(); }
double unscaledTime() { return Clock::Current().realtimeSinceStartup(); }
double fixedTime() { return Clock::Current().fixedTime(); }
float fixedDeltaTime() { return Clock::Current().fixedDeltaTime(); }
int frameCount() { return static_cast<int>(Clock::Current().frameCount()); }
float timeScale() { return Clock::Current().timeScale(); }
void SetTimeScale(float scale) { Clock::Current().SetTimeScale(scale); }
}  // namespace Time

}  // namespace Engine
