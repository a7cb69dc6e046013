#pragma once
// A line of dialogue: the speaker's voice and picture, then the text typed out in the talk
// window. The one command the player can seek to.
#include <memory>

#include "engine/base/Math.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/ICommand.h"
#include "orin/novels/ISeekableCommand.h"

namespace Orin::Novels {

class Talk final : public ICommand, public ISeekableCommand {
 public:
  // Typing speed of a story line; the talk window halves it for English.
  static constexpr float SecondsPerCharacter = 0.02f;

  Talk(LocalizationKey characterName, LocalizationKey text, Engine::Color textColor,
       std::shared_ptr<INovelImage> talker, std::shared_ptr<Engine::AudioClip> voice, bool loopVoice);

  const LocalizationKey& Text() const { return text_; }
  // What the line was made with, for the scripts' own checks.
  const LocalizationKey& CharacterName() const { return characterName_; }
  Engine::Color TextColor() const { return textColor_; }
  const std::shared_ptr<INovelImage>& Talker() const { return talker_; }
  const std::shared_ptr<Engine::AudioClip>& Voice() const { return voice_; }
  bool LoopVoice() const { return loopVoice_; }

  // Ends when the line is fully shown; the voice plays on past that.
  Engine::Task<> Execute(Context context) override;
  void OnSeek(Context& context) override;
  // The voice's length or the typing time of the text in the current language, whichever is
  // longer. The text is counted as stored, markup and ruby readings included.
  float AutoPlayDuration() const override;

 private:
  Engine::Task<> Say(const Context& context, float secondsPerCharacter) const;

  LocalizationKey characterName_;
  LocalizationKey text_;
  std::shared_ptr<INovelImage> talker_;
  Engine::Color textColor_;
  std::shared_ptr<Engine::AudioClip> voice_;
  bool loopVoice_;
};

}  // namespace Orin::Novels
