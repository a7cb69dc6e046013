#pragma once
// Stops every sound of the story's sound player, then plays a clip, once or looping. A
// looping clip becomes the sound that seeking restores; a one-shot clip (or none) ends it.
#include <memory>

#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class PlaySound final : public ICommand {
 public:
  PlaySound(std::shared_ptr<Engine::AudioClip> audioClip, bool loop) : audioClip(std::move(audioClip)), loop(loop) {}

  bool CanChangeSound() const override { return true; }
  std::shared_ptr<Engine::AudioClip> Sound() const override { return loop ? audioClip : nullptr; }
  Engine::Task<> Execute(Context context) override;

  const std::shared_ptr<Engine::AudioClip> audioClip;
  const bool loop;
};

}  // namespace Orin::Novels
