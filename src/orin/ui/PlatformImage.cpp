/*
 * Swaps the image's sprite from Start when both the flag and the platform constant allow it.
 */
#include "orin/ui/PlatformImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "orin/ui/Platform.h"

namespace Orin {

void PlatformImage::Start() {
  if (nx && Platform::IsNx) Exchange();
}

void PlatformImage::Exchange() {
  auto* image = gameObject().GetComponent<Engine::Image>();
  if (!image || !sprite) return;
  // Read before SetSprite replaces it.
  original = image->sprite();
  image->SetSprite(sprite);
  if (setNativeSize) image->SetNativeSize();
}

}  // namespace Orin
