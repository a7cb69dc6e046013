/*
 * Looks up its image on demand and swaps that image's sprite to match the card last set.
 */
#include "orin/battle/CardRenderer.h"

#include "engine/ui/Image.h"

namespace Orin {

Engine::Image* CardRenderer::image() {
  if (!image_) image_ = GetComponent<Engine::Image>();
  return image_.Get();
}

void CardRenderer::Set(Orin::Card card, bool showBack) {
  card_ = card;
  Engine::Image* target = image();
  if (!target) return;
  if (showBack) {
    target->SetSprite(back);
  } else {
    auto index = static_cast<std::size_t>(card.id());
    // An id past the end of fronts clears the sprite.
    target->SetSprite(index < fronts.size() ? fronts[index] : nullptr);
  }
}

}  // namespace Orin
