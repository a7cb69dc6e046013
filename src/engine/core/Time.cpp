/*
 * Turns each frame's real time into game time and into a debt of fixed steps, counted in whole
 * microseconds. BeginFrame adds to the debt, and NextFixedStep pays off one step per call until it
 * returns false.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/App.h"

namespace Engine {

void Clock::BeginFrame(std::int64_t realDeltaMicros) {
  if (realDeltaMicros < 0) realDeltaMicros = 0;
  ++frameCount_;
  realMicros_ += realDeltaMicros;
  unscaledDeltaMicros_ = realDeltaMicros < maxDeltaMicros_ ? realDeltaMicros : maxDeltaMicros_;
  // The lost fraction is carried over: at scale 0.5, a frame of 16667 gives 8333 and keeps 0.5,
  // and the next such frame gives 8334.
  double scaled = static_cast<double>(unscaledDeltaMicros_) * timeScale_ + scaledRemainder_;
  // The small nudge stops a sum just below a whole number from losing a microsecond. It can leave
  // a tiny negative remainder, which is set to 0.
  std::int64_t whole = static_cast<std::int64_t>(std::floor(scaled + 1e-9));
  scaledRemainder_ = scaled - static_cast<double>(whole);
  if (scaledRemainder_ < 0) scaledRemainder_ = 0;
  deltaMicros_ = whole;
  gameMicros_ += whole;
  fixedOwedMicros_ += whole;
}

void Clock::SetFixedDeltaTime(float seconds) {
  std::int64_t us = static_cast<std::int64_t>(std::llround(seconds * 1e6));
  // A step of 0 would never reduce the debt, and NextFixedStep would go on returning true.
  fixedDeltaMicros_ = us > 0 ? us : 1;
}

bool Clock::NextFixedStep() {
  // With 50000 owed and a step of 20000, two calls succeed and 10000 stays owed for later frames.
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
double time() { return App::Current().clock().time(); }
float deltaTime() { return App::Current().clock().deltaTime(); }
float unscaledDeltaTime() { return App::Current().clock().unscaledDeltaTime(); }
double realtimeSinceStartup() { return App::Current().clock().realtimeSinceStartup(); }
double unscaledTime() { return App::Current().clock().realtimeSinceStartup(); }
double fixedTime() { return App::Current().clock().fixedTime(); }
float fixedDeltaTime() { return App::Current().clock().fixedDeltaTime(); }
int frameCount() { return static_cast<int>(App::Current().clock().frameCount()); }
float timeScale() { return App::Current().clock().timeScale(); }
void SetTimeScale(float scale) { App::Current().clock().SetTimeScale(scale); }
}  // namespace Time

}  // namespace Engine
