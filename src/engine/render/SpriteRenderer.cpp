#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"

namespace Engine {

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  Vector2 b = sprite->bounds();
  Vector2 p = sprite->pivot();
  return {-p.x * b.x, -p.y * b.y, b.x, b.y};
}

}  // namespace Engine
