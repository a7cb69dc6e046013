#pragma once
// The game's progress: a dictionary of primitive values kept as the entry "system.dat" of the
// encrypted pipeline. Values set in this run keep their type; values read back from the store
// have their numbers as doubles, so every getter converts (invariant culture: "0.5", "True").
//
// The values are read on first use, synchronously, or earlier by LoadAsync. A missing,
// unreadable or broken entry gives empty progress (its text is kept aside first, see
// BrokenEntry). Setters change memory only; Save writes the whole dictionary at once.
//
// Main thread only. The values belong to the preference store they were read from: an app with
// another store (a test's fresh data folder) starts from its own.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "orin/files/Dictionary.h"

namespace Orin::Files {

class Prefs {
 public:
  static constexpr const char* Filename = "system.dat";

  static Engine::Task<> LoadAsync();
  // Writes the values now. A failure is logged and otherwise ignored.
  static void Save();

  static bool HasKey(const std::string& key);
  // 0 when absent.
  static float GetFloat(const std::string& key);
  // 0 when absent; a fraction goes to the nearest integer, an exact half to the even one.
  static std::int32_t GetInt(const std::string& key);
  // None when absent.
  static std::optional<std::string> GetString(const std::string& key);
  // defaultValue when absent; a number is true when not 0; a string reads "true" or "false"
  // in any letter case.
  static bool GetBool(const std::string& key, bool defaultValue);

  static void SetFloat(const std::string& key, float value);
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetString(const std::string& key, std::string value);
  static void SetBool(const std::string& key, bool value);

  // Forgets the values read, so the next use reads the store again.
  static void Unload();

 private:
  static Dictionary& Values();
};

}  // namespace Orin::Files
