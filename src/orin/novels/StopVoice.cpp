/*
 * Stops the voice channel and returns an already completed task; without a voice player it does
 * nothing.
 */
#include "orin/novels/StopVoice.h"

#include "orin/novels/Setting.h"
#include "orin/sound/SoundPlayer.h"

namespace Orin::Novels {

Engine::Task<> StopVoice::Execute(Context context) {
  if (SoundPlayer* voices = context.VoiceManager().Get()) voices->Stop(Setting::voiceCannel);
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
