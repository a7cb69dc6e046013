#pragma once
// Chapter three, before the battle: the station platform in late snow, twenty minutes before her
// train. Its lines and commands come from
// its story file, story/BeforeC.tsv; its fields come with the stored asset "BeforeC".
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

class BeforeC : public AppScript {
 public:
  static constexpr const char* AssetName = "BeforeC";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<BeforeC> Create();

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<Music> music;
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
