#pragma once
// Clips the graphics below its object to its rectangle (a scroll view's viewport): they are
// drawn only inside it, and the pointer does not hit them outside it. Nested masks intersect.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {

class RectMask2D : public Component {
 public:
  // Grows (negative) or shrinks (positive) the clip on each side: left, bottom, right, top.
  float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
  // The clip in canvas units.
  Rect canvasRect() const;
};

}  // namespace Engine
