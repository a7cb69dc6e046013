#pragma once
// Which chapters the player has cleared, and what the title screen and the event scripts may
// offer. Every chapter, event and still is open from the start; the cleared flags are still
// recorded, so a later version can close what has not been reached without losing progress.
#include "orin/files/Prefs.h"

namespace Orin::Files {

class SaveData {
 public:
  // The only keys the game writes to Prefs.
  struct Key {
    static constexpr const char* Chapter1Cleared = "2";
    static constexpr const char* Chapter2Cleared = "4";
    static constexpr const char* Chapter3Cleared = "6";
  };

  static bool Chapter1Unlocked() { return true; }
  static bool Chapter2Unlocked() { return true; }
  static bool Chapter3Unlocked() { return true; }

  static bool Chapter1Cleared() { return true; }
  static bool Chapter2Cleared() { return true; }
  static bool Chapter3Cleared() { return true; }
  static bool AllCleared() { return true; }

  // Record the flag and write "system.dat" at once.
  static void SetChapter1Cleared(bool value) { Record(Key::Chapter1Cleared, value); }
  static void SetChapter2Cleared(bool value) { Record(Key::Chapter2Cleared, value); }
  static void SetChapter3Cleared(bool value) { Record(Key::Chapter3Cleared, value); }

 private:
  static void Record(const char* key, bool value) {
    Prefs::SetBool(key, value);
    Prefs::Save();
  }
};

}  // namespace Orin::Files
