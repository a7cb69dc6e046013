/*
 * Picks the sprite for what she wears now, loading each look on first use and remembering the
 * outcome, so a missing file is tried and logged once. Sprite goes from glasses to no glasses to
 * the default picture, and ReleaseOtherOutfits forgets looks so that they can load again.
 */
#include "orin/novels/CharacterImage.h"

#include <algorithm>

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace Orin {

const std::shared_ptr<Engine::Sprite>& CharacterImage::LookAt(std::size_t look) const {
  if (!tried_[look] && !lookFiles[look].empty()) {
    looks_[look] = Engine::Resources::Load<Engine::Sprite>(lookFiles[look]);
    // A look of an asset pack on its way is tried again once the pack is in.
    const bool pending = !looks_[look] && Engine::Resources::Registry().packs().Pending(lookFiles[look]);
    // A pending look stays untried, so a later call loads it; a failed one is marked and not
    // retried until released.
    tried_[look] = !pending;
    if (!looks_[look] && !pending) Engine::Log::Warning("missing picture " + lookFiles[look]);
    else if (looks_[look] && releasable) looks_[look]->SetReleasable();
  }
  return looks_[look];
}

std::shared_ptr<Engine::Sprite> CharacterImage::Sprite() const {
  const Outfit outfit = followsOutfit ? Wardrobe::Worn() : Outfit::Uniform;
  if (Wardrobe::Glasses())
    if (const auto& look = LookAt(Wardrobe::Look(outfit, true))) return look;
  if (const auto& look = LookAt(Wardrobe::Look(outfit, false))) return look;
  return defaultImage;
}

bool CharacterImage::Owns(const std::shared_ptr<Engine::Sprite>& sprite) const {
  if (!sprite) return false;
  return sprite == defaultImage || std::find(looks_.begin(), looks_.end(), sprite) != looks_.end();
}

void CharacterImage::ReleaseOtherOutfits() const {
  if (!followsOutfit) return;
  for (std::size_t look = 0; look < Wardrobe::LookCount; ++look) {
    // Two looks share each outfit: for the outfit with value 1, looks 2 and 3 stay and the others
    // go.
    if (look / 2 == static_cast<std::size_t>(Wardrobe::Worn())) continue;
    looks_[look].reset();
    tried_[look] = false;
  }
}

}  // namespace Orin
