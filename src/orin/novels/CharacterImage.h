#pragma once
// A stored picture: a still, a backdrop or one of the heroine's expressions. A still shown
// with one counts for the album unless its asset says otherwise.
#include <memory>

#include "orin/novels/INovelImage.h"

namespace Orin {

class CharacterImage : public Novels::INovelImage {
 public:
  CharacterImage() = default;
  explicit CharacterImage(std::shared_ptr<Engine::Sprite> image, bool album = true)
      : defaultImage(std::move(image)), registerAlbum(album) {}

  std::shared_ptr<Engine::Sprite> Sprite() const override { return defaultImage; }
  bool RegisterAlbum() const { return registerAlbum; }

  // Set in the asset.
  std::shared_ptr<Engine::Sprite> defaultImage;
  bool registerAlbum = true;
};

}  // namespace Orin
