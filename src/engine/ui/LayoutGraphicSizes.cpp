#include "engine/ui/LayoutGraphicSizes.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {

std::optional<GraphicSizes> GraphicLayoutSizes(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // A label wants its text's size; an image its sprite's. Neither asks for spare room.
    if (auto* label = dynamic_cast<Label*>(c.get())) {
      GraphicSizes s;
      s.preferred[0] = label->preferredWidth();
      s.preferred[1] = label->preferredHeight();
      return s;
    }
    if (auto* image = dynamic_cast<Image*>(c.get())) {
      GraphicSizes s;
      s.preferred[0] = image->preferredWidth();
      s.preferred[1] = image->preferredHeight();
      return s;
    }
  }
  return std::nullopt;
}

}  // namespace Engine
