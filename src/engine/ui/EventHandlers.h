#pragma once
// Interfaces a component implements to hear pointer and selection events. The event system
// finds the nearest object, from the one under the pointer up through its parents, that has
// an enabled component with the interface, and calls every such component on that object.
#include "engine/ui/EventData.h"

namespace Engine {

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};

struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// At the press, before the threshold is passed: a chance to turn the threshold off.
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& e) = 0;
};

}  // namespace Engine
