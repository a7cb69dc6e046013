#pragma once
// What the event system's raycast shares with the touch targets: both walk the same list of
// graphics in drawing order, taken once per raycast.
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/TouchTargets.h"

namespace Engine::TouchTargets {

// The index of the front-most graphic of the list that takes the pointer at the point, or -1.
int FrontGraphicAt(const std::vector<Graphic*>& graphics, Vector2 point);
std::vector<Region> Regions(const std::vector<Graphic*>& graphics);

}  // namespace Engine::TouchTargets
