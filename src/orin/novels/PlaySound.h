#pragma once
// Plays a story sound. A looping clip is the scene's ambience: it goes on the loop channel of
// the story's sound player, in place of the loop before it, and is what seeking restores. A
// one-shot plays over the ambience (and over one-shots still ringing), which goes on; the loop
// that already plays goes on uninterrupted when asked for again. None stops every story
// sound, the ambience included.
#include <memory>

#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class PlaySound final : public ICommand {
 public:
  // The story sound player's channel of the ambience.
  static constexpr const char* LoopChannel = "loop";

  PlaySound(std::shared_ptr<Engine::AudioClip> audioClip, bool loop) : audioClip(std::move(audioClip)), loop(loop) {}

  // A one-shot leaves the ambience as it was.
  bool CanChangeSound() const override { return loop || !audioClip; }
  std::shared_ptr<Engine::AudioClip> Sound() const override { return loop ? audioClip : nullptr; }
  Engine::Task<> Execute(Context context) override;

  const std::shared_ptr<Engine::AudioClip> audioClip;
  const bool loop;
};

}  // namespace Orin::Novels
