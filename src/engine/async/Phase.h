#pragma once

namespace Engine {

// The phases of one frame, in the order they run.
enum class Phase {
  Initialization,   // after input and window events
  FixedUpdate,      // each fixed step (zero or more per frame)
  Update,           // components' Update, then continuations waiting for Update
  LateUpdate,       // likewise for LateUpdate
  AfterLateUpdate,  // tweens write here, so their values win over Update's
  EndOfFrame,       // after drawing, before destruction and scene changes
};
inline constexpr int kPhaseCount = 6;

// Which clock a delay counts on.
enum class DelayType {
  DeltaTime,  // the game clock: follows the time scale, stands still at 0
  Realtime,   // real time since start-up
};

}  // namespace Engine
