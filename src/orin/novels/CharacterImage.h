#pragma once
// A stored picture: a still, a backdrop or one of the heroine's expressions. A still shown
// with one counts for the album unless its asset says otherwise.
//
// A picture of her may have other looks: with her glasses, and, for a portrait, in each of her
// outfits. It gives the look for what she wears now (Wardrobe), loading a look's file when it
// is first worn; a look it lacks falls back to the same outfit without glasses, then to the
// default picture.
#include <array>
#include <memory>
#include <string>

#include "orin/novels/INovelImage.h"
#include "orin/novels/Wardrobe.h"

namespace Orin {

class CharacterImage : public Novels::INovelImage {
 public:
  CharacterImage() = default;
  explicit CharacterImage(std::shared_ptr<Engine::Sprite> image, bool album = true)
      : defaultImage(std::move(image)), registerAlbum(album) {}

  std::shared_ptr<Engine::Sprite> Sprite() const override;
  bool RegisterAlbum() const { return registerAlbum; }
  // Whether the sprite is this picture or one of its loaded looks.
  bool Owns(const std::shared_ptr<Engine::Sprite>& sprite) const;
  // Lets go of the loaded looks of other outfits than the one she wears now.
  void ReleaseOtherOutfits() const;

  // Set in the asset.
  std::shared_ptr<Engine::Sprite> defaultImage;
  bool registerAlbum = true;
  // Set in the asset: the asset names of its looks by Wardrobe::Look(outfit, glasses), empty
  // where it has none. A portrait changes with her outfit (followsOutfit); a still wears its
  // own clothes and keeps its looks in the uniform's places.
  std::array<std::string, Wardrobe::LookCount> lookFiles{};
  bool followsOutfit = false;
  // Whether its pictures are shown now and then (a still): each look is made releasable when
  // it is loaded, as the default picture is by whoever made it.
  bool releasable = false;

 private:
  const std::shared_ptr<Engine::Sprite>& LookAt(std::size_t look) const;

  mutable std::array<std::shared_ptr<Engine::Sprite>, Wardrobe::LookCount> looks_{};
  mutable std::array<bool, Wardrobe::LookCount> tried_{};
};

}  // namespace Orin
