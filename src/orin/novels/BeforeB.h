#pragma once
// Chapter two, before the battle: the summer festival, her yukata and her "secret training".
// Its lines and commands come from its story file, story/BeforeB.tsv; its fields come with the
// stored asset "BeforeB".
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

class BeforeB : public AppScript {
 public:
  static constexpr const char* AssetName = "BeforeB";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<BeforeB> Create();

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<Music> music;
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
