#pragma once
// Fades a group's opacity while the pointer is over it (a panel that gets out of the way
// of what lies under it). A hidden cursor hovers nothing, so entering is ignored then; leaving
// always fades back. Sits on the group's own object.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Orin {

namespace Tweens {
class Value;
}

class HoveredGroupAlpha : public Engine::Component,
                          public Engine::IPointerEnterHandler,
                          public Engine::IPointerExitHandler {
 public:
  float duration = 0.1f;  // seconds of real time
  float normalAlpha = 1;
  float hoverAlpha = 0.33f;

  void OnPointerEnter(Engine::PointerEventData& e) override;
  void OnPointerExit(Engine::PointerEventData& e) override;

 private:
  void FadeTo(float alpha);

  std::shared_ptr<Tweens::Value> tween;
  std::optional<float> toAlpha;
};

}  // namespace Orin
