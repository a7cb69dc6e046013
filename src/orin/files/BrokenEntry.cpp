#include "orin/files/BrokenEntry.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Orin::Files::BrokenEntry {

std::string KeyOf(const std::string& filename) { return filename + ".broken"; }

void Keep(const std::string& filename) {
  if (!Engine::PlayerPrefs::HasKey(filename)) return;
  const std::string text = Engine::PlayerPrefs::GetString(filename);
  const std::string key = KeyOf(filename);
  if (Engine::PlayerPrefs::HasKey(key) && Engine::PlayerPrefs::GetString(key) == text) return;
  try {
    Engine::PlayerPrefs::SetString(key, text);
  } catch (const std::exception& e) {
    // The entry itself is still there on disk: nothing is lost while the store cannot be
    // written, and the game goes on with fresh values in memory.
    Engine::Log::Warning("cannot keep the unreadable " + filename + " as " + key + ": " + e.what());
    return;
  }
  Engine::Log::Warning("kept the unreadable " + filename + " as " + key);
}

}  // namespace Orin::Files::BrokenEntry
