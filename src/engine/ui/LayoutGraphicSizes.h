#pragma once
// What the drawing components (labels, images) offer to layout without a layout element:
// their preferred size along an axis (minimum 0, no flexible size).
#include <optional>

#include "engine/core/GameObject.h"

namespace Engine {

// The preferred size along the axis (0 horizontal, 1 vertical) of the first enabled label or
// image on the object, if it has one. Measuring text is not free: within a layout pass the
// answer is remembered per graphic, axis and rectangle size.
std::optional<float> GraphicPreferredSize(const GameObject& object, int axis);

// Layout passes open a scope in which measurements are remembered.
class GraphicSizeMemo {
 public:
  GraphicSizeMemo();
  ~GraphicSizeMemo();
  GraphicSizeMemo(const GraphicSizeMemo&) = delete;
  GraphicSizeMemo& operator=(const GraphicSizeMemo&) = delete;
};

}  // namespace Engine
