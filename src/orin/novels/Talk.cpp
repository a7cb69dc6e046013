/*
 * Starts or stops the voice, sets the talker's picture and then hands the text to the talk system.
 * Execute and OnSeek share Say and differ in speed: Execute returns the task to its caller, while
 * OnSeek passes 0 seconds per character and lets the task go.
 */
#include "orin/novels/Talk.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "orin/common/Utf.h"
#include "orin/novels/ITalkSystem.h"
#include "orin/novels/Setting.h"
#include "orin/novels/SimpleTalker.h"
#include "orin/sound/SoundPlayer.h"

namespace Orin::Novels {

Talk::Talk(LocalizationKey characterName, LocalizationKey text, Engine::Color textColor,
           std::shared_ptr<INovelImage> talker, std::shared_ptr<Engine::AudioClip> voice, bool loopVoice)
    : characterName_(std::move(characterName)),
      text_(std::move(text)),
      talker_(std::move(talker)),
      textColor_(textColor),
      voice_(std::move(voice)),
      loopVoice_(loopVoice) {}

Engine::Task<> Talk::Execute(Context context) { return Say(context, SecondsPerCharacter); }

void Talk::OnSeek(Context& context) { Say(context, 0).Forget(); }

Engine::Task<> Talk::Say(const Context& context, float secondsPerCharacter) const {
  if (SoundPlayer* voices = context.VoiceManager().Get()) {
    // A line without a voice silences the previous line's voice rather than talking over it.
    if (voice_) voices->Play(voice_, loopVoice_, Setting::voiceCannel);
    else voices->Stop(Setting::voiceCannel);
  }
  context.SetTalker(talker_);
  ITalkSystem* talkSystem = context.TalkSystem();
  // Voice and picture have already changed by now, so a missing talk system costs only the text.
  if (!talkSystem) return Engine::CompletedTask();
  return talkSystem->Talk(0, std::make_shared<SimpleTalker>(characterName_), text_, textColor_, 0, secondsPerCharacter);
}

float Talk::AutoPlayDuration() const {
  float voiceSeconds = voice_ ? voice_->length() : 0;
  // Counts UTF-16 units: 50 units give 1 second, so a voice of 2.5 seconds would decide the
  // result.
  float typingSeconds = SecondsPerCharacter * static_cast<float>(ToUtf16(text_.Localize()).size());
  return std::max(voiceSeconds, typingSeconds);
}

}  // namespace Orin::Novels
