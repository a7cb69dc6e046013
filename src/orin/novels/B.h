#pragma once
// Chapter two's event: shaved ice on the shrine steps, the truth about spring, and a pinky promise
// under the fireworks. Its lines and commands come from
// its story file, story/B.tsv; its fields come with the stored asset "B".
#include <cstddef>
#include <memory>
#include <vector>

#include "orin/novels/CharacterImage.h"
#include "orin/novels/MemoryScript.h"

namespace Engine {
class AudioClip;
}

namespace Orin {
class Music;
}

namespace Orin::Novels {

class B : public MemoryScript {
 public:
  static constexpr const char* AssetName = "B";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<B> Create();

  bool Unlocked() const override;
  void Clear() const override;
  LocalizationKey Title() const override;

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<CharacterImage> image1, image2, image3, image4;
  std::shared_ptr<Music> music;
  std::shared_ptr<Engine::AudioClip> crowd;  // the festival crowd (looping)
  std::shared_ptr<Engine::AudioClip> geta;  // her geta on the stone steps
  std::shared_ptr<Engine::AudioClip> windChime;  // a wind chime
  std::shared_ptr<Engine::AudioClip> taiko;  // the taiko drum before the fireworks
  std::shared_ptr<Engine::AudioClip> fireworkLaunch;  // a firework going up
  std::shared_ptr<Engine::AudioClip> fireworkBurst;  // a firework bursting
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
