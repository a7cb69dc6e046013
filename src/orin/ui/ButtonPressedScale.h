#pragma once
// Scale feedback of a button: a little larger under the pointer, smaller while pressed,
// eased over 0.1 s of real time. Sits on the button's own object (one per object).
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Button;
}

namespace Orin {

namespace Tweens {
class Scale;
}

class ButtonPressedScale : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler {
 public:
  Engine::Vector3 scale{0.9f, 0.9f, 0.9f};         // set on the object: while pressed
  Engine::Vector3 hoveredScale{1.1f, 1.1f, 1.1f};  // set on the object: while hovered
  float tweenDuration = 0.1f;                      // set on the object

  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnPointerEnter(Engine::PointerEventData& e) override;
  void OnPointerExit(Engine::PointerEventData& e) override;

  Engine::Vector3 ToScale() const { return toScale; }

 protected:
  void OnDisable() override;

 private:
  bool Responsive();
  void Refresh();

  Engine::Ref<Engine::Button> button;
  bool pressed = false;
  bool hovered = false;
  std::shared_ptr<Tweens::Scale> tween;
  Engine::Vector3 toScale{1, 1, 1};
};

}  // namespace Orin
