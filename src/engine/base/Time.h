#pragma once
// The clocks of the frame loop. Internally whole microseconds, so that a manual clock
// stepping 0.02 s five times is exactly 0.1 s.
#include <cstdint>

namespace Engine {

class Clock {
 public:
  // Advances by one frame of the given real duration (the game clock by it times the scale,
  // limited to maximumDeltaTime).
  void BeginFrame(std::int64_t realDeltaMicros);

  // The clock of the running app (the app sets it); Time:: reads it.
  static Clock& Current();
  static void SetCurrent(Clock* clock);

  std::int64_t realMicros() const { return realMicros_; }
  std::int64_t gameMicros() const { return gameMicros_; }
  std::int64_t fixedMicros() const { return fixedMicros_; }
  std::int64_t fixedDeltaMicros() const { return fixedDeltaMicros_; }
  std::uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float seconds);
  void SetMaximumDeltaTime(float seconds) { maxDeltaMicros_ = static_cast<std::int64_t>(seconds * 1e6); }

  // Seconds, as game code reads them.
  double time() const { return inFixedStep_ ? fixedMicros_ * 1e-6 : gameMicros_ * 1e-6; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaMicros_ * 1e-6f : deltaMicros_ * 1e-6f; }
  float unscaledDeltaTime() const { return unscaledDeltaMicros_ * 1e-6f; }
  double realtimeSinceStartup() const { return realMicros_ * 1e-6; }
  double fixedTime() const { return fixedMicros_ * 1e-6; }
  float fixedDeltaTime() const { return fixedDeltaMicros_ * 1e-6f; }

  // The fixed steps owed for this frame, one at a time.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  std::int64_t realMicros_ = 0, gameMicros_ = 0, fixedMicros_ = 0;
  std::int64_t deltaMicros_ = 0, unscaledDeltaMicros_ = 0;
  std::int64_t fixedDeltaMicros_ = 20000;
  std::int64_t maxDeltaMicros_ = 333333;
  std::int64_t fixedOwedMicros_ = 0;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  double scaledRemainder_ = 0;  // keeps fractional microseconds of scaled time
  bool inFixedStep_ = false;
};

// What game code reads: the clocks of the running app.
namespace Time {
double time();                  // game clock, seconds
float deltaTime();              // game seconds of this frame (the fixed step inside FixedUpdate)
float unscaledDeltaTime();
double realtimeSinceStartup();  // real seconds since start-up
double unscaledTime();
double fixedTime();
float fixedDeltaTime();
int frameCount();
float timeScale();
void SetTimeScale(float scale);
}  // namespace Time

}  // namespace Engine
