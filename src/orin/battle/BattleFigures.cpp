/*
 * Tracks the player's run of quick cards and writes times as text.
 */
#include "orin/battle/BattleFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orin::SpeedBattles {

void BattleFigures::AllyPlayed(double now) {
  ++allyCards;
  // Cards at 3.0, 3.8 and 5.0 give runs of 1, 2 and 1: the last gap is 1.2.
  run_ = lastAllyAt_ && now - *lastAllyAt_ <= RunGapSeconds ? run_ + 1 : 1;
  lastAllyAt_ = now;
  longestRun = std::max(longestRun, run_);
}

std::string BattleFigures::FormatTime(double seconds) {
  const auto whole = static_cast<long>(std::floor(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace Orin::SpeedBattles
