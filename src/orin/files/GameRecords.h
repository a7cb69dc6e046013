#pragma once
// The player's record of every game, kept in the progress store beside the cleared flags:
// for each chapter the games won and lost and the best winning time, and whether the player
// has seen the rules card. Each write saves "system.dat" at once. A store from before these
// keys existed reads as no games played.
//
// The cleared flags themselves are SaveData's keys; `Cleared` reads what was stored, where
// SaveData's own queries answer that everything is open.
#include <cstdint>
#include <optional>
#include <string>

namespace Orin::Files {

class GameRecords {
 public:
  static constexpr int ChapterCount = 3;

  // Keys of the progress store, chapter n = 1..3.
  static std::string WinsKey(int chapter) { return "chapter" + std::to_string(chapter) + ".wins"; }
  static std::string LossesKey(int chapter) { return "chapter" + std::to_string(chapter) + ".losses"; }
  static std::string BestTimeKey(int chapter) { return "chapter" + std::to_string(chapter) + ".bestSeconds"; }
  static constexpr const char* RulesSeenKey = "rulesSeen";

  // A game of the chapter's battle ended. Chapters outside 1..3 are not recorded.
  static void RecordWin(int chapter, double seconds);
  static void RecordLoss(int chapter);

  static std::int32_t Wins(int chapter);
  static std::int32_t Losses(int chapter);
  // The fastest win in seconds, none before the first win.
  static std::optional<double> BestTime(int chapter);
  // Whether the chapter's battle has been won and its cleared flag stored.
  static bool Cleared(int chapter);

  static bool RulesSeen();
  static void SetRulesSeen();

  static bool ValidChapter(int chapter) { return chapter >= 1 && chapter <= ChapterCount; }
};

}  // namespace Orin::Files
