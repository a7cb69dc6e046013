/*
 * Copies a preference entry's text to a sibling key before the entry is replaced, so callers must
 * run Keep first.
 */
#include "orin/files/BrokenEntry.h"

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Orin::Files::BrokenEntry {

std::string KeyOf(const std::string& filename) { return filename + ".broken"; }

void Keep(const std::string& filename) {
  if (!Engine::PlayerPrefs::HasKey(filename)) return;
  const std::string text = Engine::PlayerPrefs::GetString(filename);
  const std::string key = KeyOf(filename);
  // An identical copy is left alone, so repeated failures on one entry neither rewrite it nor log
  // again.
  if (Engine::PlayerPrefs::HasKey(key) && Engine::PlayerPrefs::GetString(key) == text) return;
  Engine::PlayerPrefs::SetString(key, text);
  Engine::Log::Warning("kept the unreadable " + filename + " as " + key);
}

}  // namespace Orin::Files::BrokenEntry
