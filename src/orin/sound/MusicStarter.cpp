/*
 * Hands its symbol to the music manager with a one-second fade-out; no symbol means silence.
 */
#include "orin/sound/MusicStarter.h"

#include "orin/sound/MusicManager.h"

namespace Orin {

void MusicStarter::Start() {
  if (auto* manager = MusicManager::Instance()) manager->Play(bgm_, 1);
}

}  // namespace Orin
