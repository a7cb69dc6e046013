#pragma once
// Chapter one's event: she loses again, the card box turns out to be his, and they walk home as
// neighbours. Its lines and commands come from
// its story file, story/A.tsv; its fields come with the stored asset "A".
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

class A : public MemoryScript {
 public:
  static constexpr const char* AssetName = "A";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<A> Create();

  bool Unlocked() const override;
  void Clear() const override;
  LocalizationKey Title() const override;

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<CharacterImage> image1, image2, image3, image4;
  std::shared_ptr<Music> music;
  std::shared_ptr<Engine::AudioClip> chime;  // the school bell
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
