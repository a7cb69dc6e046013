#include "orin/battle/HoverScaler.h"

#include "orin/tweens/Tween.h"

namespace Orin {

// Each tween starts from the scale of the moment; one still running is left alone, and the
// later one's write wins each frame.
void HoverScaler::OnPointerEnter(Engine::PointerEventData&) {
  Tween::Scale(&gameObject(), Duration, true)->To({HoverScale, HoverScale, HoverScale});
}

void HoverScaler::OnPointerExit(Engine::PointerEventData&) { Tween::Scale(&gameObject(), Duration, true)->To({1, 1, 1}); }

}  // namespace Orin
