#pragma once
// Enlarges its object a little while the pointer is over it.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Orin {

class HoverScaler : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
 public:
  static constexpr float HoverScale = 1.1f;
  static constexpr float Duration = 0.1f;

  void OnPointerEnter(Engine::PointerEventData& e) override;
  void OnPointerExit(Engine::PointerEventData& e) override;
};

}  // namespace Orin
