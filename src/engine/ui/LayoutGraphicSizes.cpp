#include "engine/ui/LayoutGraphicSizes.h"

namespace Engine {

std::optional<GraphicSizes> GraphicLayoutSizes(const GameObject&) { return std::nullopt; }

}  // namespace Engine
