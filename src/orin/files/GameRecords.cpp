/*
 * Counts wins and losses per chapter and keeps the best time, all through Prefs. The recording
 * methods read the old value through the public queries, which clean up odd stored values, then
 * write and save once. Recording a win does not touch the cleared flag, which is only read here.
 */
#include "orin/files/GameRecords.h"

#include <algorithm>
#include <cmath>

#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"

namespace Orin::Files {

namespace {

// Any number other than 1 or 2 gives chapter 3's key, so callers must check ValidChapter first.
const char* ClearedKey(int chapter) {
  switch (chapter) {
    case 1: return SaveData::Key::Chapter1Cleared;
    case 2: return SaveData::Key::Chapter2Cleared;
    default: return SaveData::Key::Chapter3Cleared;
  }
}

}  // namespace

void GameRecords::RecordWin(int chapter, double seconds) {
  if (!ValidChapter(chapter)) return;
  // Wins clamps a negative stored count to 0, so -5 becomes 1 after this win.
  Prefs::SetInt(WinsKey(chapter), Wins(chapter) + 1);
  // A time that is not a real number (a broken clock) would stick as the best for ever.
  if (std::isfinite(seconds) && seconds >= 0) {
    const std::optional<double> best = BestTime(chapter);
    // An unusable stored time reads as none and is replaced. With a best of 40, a win in 35 is
    // stored and another 40 is not.
    if (!best || seconds < *best) Prefs::SetFloat(BestTimeKey(chapter), static_cast<float>(seconds));
  }
  Prefs::Save();
}

void GameRecords::RecordLoss(int chapter) {
  if (!ValidChapter(chapter)) return;
  Prefs::SetInt(LossesKey(chapter), Losses(chapter) + 1);
  Prefs::Save();
}

std::int32_t GameRecords::Wins(int chapter) {
  return ValidChapter(chapter) ? std::max(0, Prefs::GetInt(WinsKey(chapter))) : 0;
}

std::int32_t GameRecords::Losses(int chapter) {
  return ValidChapter(chapter) ? std::max(0, Prefs::GetInt(LossesKey(chapter))) : 0;
}

std::optional<double> GameRecords::BestTime(int chapter) {
  // HasKey separates a missing time from a stored 0, which counts as valid.
  if (!ValidChapter(chapter) || !Prefs::HasKey(BestTimeKey(chapter))) return std::nullopt;
  const double seconds = Prefs::GetFloat(BestTimeKey(chapter));
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  return seconds;
}

bool GameRecords::Cleared(int chapter) {
  return ValidChapter(chapter) && Prefs::GetBool(ClearedKey(chapter), false);
}

bool GameRecords::RulesSeen() { return Prefs::GetBool(RulesSeenKey, false); }

void GameRecords::SetRulesSeen() {
  Prefs::SetBool(RulesSeenKey, true);
  Prefs::Save();
}

}  // namespace Orin::Files
