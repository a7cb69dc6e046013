/*
 * Computes the clip from the object's world bounding box less the padding, with width and height
 * held at zero or more.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect RectMask2D::canvasRect() const {
  Rect r = RectTransform::Of(gameObject()).worldRect();
  r.x += paddingLeft;
  r.y += paddingBottom;
  r.width = std::max(0.0f, r.width - paddingLeft - paddingRight);
  r.height = std::max(0.0f, r.height - paddingBottom - paddingTop);
  return r;
}

}  // namespace Engine
