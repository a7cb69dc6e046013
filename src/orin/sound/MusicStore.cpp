/*
 * Searches its list from the front, passing over null entries.
 */
#include "orin/sound/MusicStore.h"

namespace Orin {

std::shared_ptr<Music> MusicStore::Get(const std::string& name) {
  for (const auto& music : musics_)
    if (music && music->name() == name) return music;
  return nullptr;
}

}  // namespace Orin
