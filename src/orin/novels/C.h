#pragma once
// Chapter three's event: the last match lost, the card box, his wish, and the train going away in
// the snow. Its lines and commands come from
// its story file, story/C.tsv; its fields come with the stored asset "C".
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

class C : public MemoryScript {
 public:
  static constexpr const char* AssetName = "C";

  // The asset as the game ships it: its pictures, music, sounds and voices from their files.
  static std::shared_ptr<C> Create();

  bool Unlocked() const override;
  void Clear() const override;
  LocalizationKey Title() const override;

  // Set in the asset.
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<CharacterImage> image1, image2, image3, image4;
  std::shared_ptr<Music> music;
  std::shared_ptr<Engine::AudioClip> wind;  // wind over the platform (looping)
  std::shared_ptr<Engine::AudioClip> stationChime;  // the station chime
  std::shared_ptr<Engine::AudioClip> trainArrive;  // the train coming in
  std::shared_ptr<Engine::AudioClip> departureBell;  // the departure bell
  std::shared_ptr<Engine::AudioClip> trainDepart;  // the train leaving
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;

  Names StoryNames() const override;

 protected:
  Generator<CommandPtr> Execute() const override;
};

}  // namespace Orin::Novels
