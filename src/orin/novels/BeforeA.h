#pragma once
// Chapter one, before the battle: the new transfer student is the girl who moved away seven years
// ago, and she wants her rematch. Its lines and commands come from
// its story file, story/BeforeA.tsv; its fields come with the stored asset "BeforeA".
#include <cstddef>
#include <memory>
#include <vector>

#include "orin/novels/AppScript.h"
#include "orin/novels/CharacterImage.h"

namespace Engine {
class AudioClip;
}

namespace Orin {
class Music;
}

namespace Orin::Novels {

class BeforeA : public AppScript {
 public:
  static constexpr const char* AssetName = "BeforeA";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<BeforeA> Create();

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<Music> music;
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
