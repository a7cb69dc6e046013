/*
 * Hands the piece to the shared music manager; without a manager the command does nothing and
 * still completes at once.
 */
#include "orin/novels/PlayMusic.h"

#include "orin/sound/MusicManager.h"

namespace Orin::Novels {

namespace {
constexpr float kFadeOutSeconds = 1;
}

Engine::Task<> PlayMusic::Execute(Context) {
  if (MusicManager* manager = MusicManager::Instance()) {
    if (music_) manager->Play(music_, kFadeOutSeconds);
    else manager->Stop();
  }
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
