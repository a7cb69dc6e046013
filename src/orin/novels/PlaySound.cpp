/*
 * Works on the context's sound player; with none it does nothing, and either way the returned task
 * is already complete.
 */
#include "orin/novels/PlaySound.h"

#include "orin/sound/SoundPlayer.h"

namespace Orin::Novels {

Engine::Task<> PlaySound::Execute(Context context) {
  if (SoundPlayer* sounds = context.SoundManager().Get()) {
    sounds->StopAll();
    if (audioClip) sounds->Play(audioClip, loop, std::nullopt);
  }
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
