#pragma once
// The sound half of a button's feedback: a soft tick when the pointer comes over it and a
// click when it is pressed, by the pointer or the keys (AddButtonFeedback adds it).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Button;
}

namespace Orin {

class ButtonSound : public Engine::Component, public Engine::IPointerEnterHandler {
 public:
  // Once per button; a second call changes nothing.
  static void Attach(Engine::Button& button);

  void OnPointerEnter(Engine::PointerEventData& e) override;
};

}  // namespace Orin
