#pragma once
// What a pointer or selection event tells its handlers. The event system keeps one
// PointerEventData per pointer and button across frames, so handlers see the press, the
// drag and the release of one gesture in the same object.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"

namespace Engine {

class EventSystem;
class Graphic;
class Canvas;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem() const { return eventSystem_; }
  GameObject* selectedObject() const;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

// The front-most graphic under a point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 position;  // canvas units
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  // The mouse is pointer -1; touches use their finger's number (0, 1, ...).
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  // Canvas units: origin bottom left, y up, 1920 × 1080 for the whole window.
  Vector2 position;
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where the button went down
  Vector2 scrollDelta;    // wheel notches; y > 0 is away from the player
  int clickCount = 0;
  double clickTime = 0;   // real time of the last click
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over (nearest enter handler)
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> lastPress;
  // The object being dragged. A begin-drag handler that calls CancelDrag() ends the gesture
  // there: no drag, drop or end-drag follows.
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;  // the hovered object and its parents
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  void CancelDrag() { pointerDrag.Reset(); }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace Engine
