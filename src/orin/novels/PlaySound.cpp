/*
 * Hands the command's clip to the sound player of the context, or stops every sound there when it
 * has no clip; the returned task is already complete.
 */
#include "orin/novels/PlaySound.h"

#include "orin/sound/SoundPlayer.h"

namespace Orin::Novels {

Engine::Task<> PlaySound::Execute(Context context) {
  SoundPlayer* sounds = context.SoundManager().Get();
  if (!sounds) return Engine::CompletedTask();
  if (!audioClip) sounds->StopAll();
  else if (loop && !sounds->IsPlaying(audioClip)) sounds->Play(audioClip, true, std::string(LoopChannel));  // the channel stops the last loop
  else sounds->Play(audioClip, false, std::nullopt);
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
