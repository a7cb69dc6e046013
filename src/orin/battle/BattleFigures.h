#pragma once
// The figures of one game, for the result dialog and the player's records: how long it took,
// how many cards each side played onto the centre, how many spits, and the player's longest
// run of cards each played within a second of the one before. Times are on the game clock.
#include <cstdint>
#include <optional>
#include <string>

namespace Orin::SpeedBattles {

struct BattleFigures {
  static constexpr double RunGapSeconds = 1.0;

  double startedAt = 0;
  std::optional<double> endedAt;
  std::int32_t allyCards = 0;
  std::int32_t enemyCards = 0;
  std::int32_t spits = 0;
  std::int32_t longestRun = 0;

  void Start(double now) { *this = BattleFigures{}, startedAt = now; }
  void AllyPlayed(double now);
  void EnemyPlayed() { ++enemyCards; }
  void Spat() { ++spits; }
  void End(double now) {
    if (!endedAt) endedAt = now;
  }
  // Seconds from the first frame to the end (or to now, while the game goes on).
  double Seconds(double now) const { return (endedAt ? *endedAt : now) - startedAt; }

  // "1:07" for 67.4 seconds: minutes and whole seconds, as the result and the title show it.
  static std::string FormatTime(double seconds);

 private:
  std::int32_t run_ = 0;
  std::optional<double> lastAllyAt_;
};

}  // namespace Orin::SpeedBattles
