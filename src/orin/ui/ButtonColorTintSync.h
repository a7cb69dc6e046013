#pragma once
// Mirrors a button's colour tint onto further graphics (a frame, an icon), so the whole
// control answers hover and press together. Sits on the button's own object.
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Button;
class Graphic;
}  // namespace Engine

namespace Orin {

class ButtonColorTintSync : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler,
                            public Engine::IPointerEnterHandler,
                            public Engine::IPointerExitHandler,
                            public Engine::ISelectHandler,
                            public Engine::IDeselectHandler {
 public:
  std::vector<Engine::Ref<Engine::Graphic>> targets;  // set on the object

  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnPointerEnter(Engine::PointerEventData& e) override;
  void OnPointerExit(Engine::PointerEventData& e) override;
  void OnSelect(Engine::BaseEventData& e) override;
  void OnDeselect(Engine::BaseEventData& e) override;

  Engine::Color CurrentColor() const { return currentColor; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Button* GetButton();

  Engine::Ref<Engine::Button> button;
  Engine::Color currentColor = Engine::Color::white();
  bool isPointerDown = false;
  bool isPointerInside = false;
  bool hasSelect = false;
};

}  // namespace Orin
