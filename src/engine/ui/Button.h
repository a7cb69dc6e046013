#pragma once
// A control that does something when clicked: onClick runs on a left click released over it,
// or when code clicks it, while it is active and interactable.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Clicks it as the pointer would: nothing happens while it is inactive or not interactable.
  void Click();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine
