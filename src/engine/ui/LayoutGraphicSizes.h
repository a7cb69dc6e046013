#pragma once
// What the drawing components (labels, images) offer to layout without a layout element.
#include <optional>

#include "engine/core/GameObject.h"

namespace Engine {

struct GraphicSizes {
  float min[2] = {0, 0};
  float preferred[2] = {0, 0};
  float flexible[2] = {-1, -1};
};

// The sizes of the first enabled label or image on the object, if it has one.
std::optional<GraphicSizes> GraphicLayoutSizes(const GameObject& object);

}  // namespace Engine
