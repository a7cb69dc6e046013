#pragma once
// Turns mouse and touch into pointer events on the front-most raycast-target graphic under
// the pointer (enter, exit, down, up, click, drag begin/move/end, drop, scroll) and keeps the
// selected object. Positions are canvas units (origin bottom left, y up, 1920 × 1080).
//
// Input arrives from the input module's pointer events (the window's mouse, wheel and
// touches) or from code (tests, replays) through PointerDown/PointerMove/PointerUp/Scroll;
// either way it is handled at once, so its results are visible straight after the call.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/App.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/EventData.h"

namespace Engine {

class InputModule;

class EventSystem : public AppModule {
 public:
  static constexpr int MousePointerId = Engine::MousePointerId;

  // Also installs the input module it takes its pointer events from.
  explicit EventSystem(App& app);
  ~EventSystem() override;

  // Adds the input module and the event system to the app (each once) and returns the event
  // system.
  static EventSystem& Install(App& app);
  // The running app's event system, or nullptr.
  static EventSystem* current();

  // --- selection
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old object and select to the new one (either may be null).
  void SetSelectedGameObject(GameObject* selected, BaseEventData* data = nullptr);
  bool alreadySelecting() const { return selecting_; }

  // --- pointer input, in canvas units
  void PointerMove(Vector2 position, int pointerId = MousePointerId);
  void PointerDown(Vector2 position, PointerButton button = PointerButton::Left, int pointerId = MousePointerId);
  void PointerUp(Vector2 position, PointerButton button = PointerButton::Left, int pointerId = MousePointerId);
  void Scroll(Vector2 position, Vector2 delta, int pointerId = MousePointerId);
  // The pointer left the window (or the finger lifted): exit whatever it hovered.
  void PointerLeave(int pointerId = MousePointerId);

  // The front-most raycast-target graphic under the point, respecting inactive objects,
  // disabled graphics, groups that do not block raycasts and clip rectangles.
  RaycastResult Raycast(Vector2 position) const;
  bool IsPointerOverGameObject(int pointerId = MousePointerId) const;
  // The data of a pointer and button, if it has been seen.
  const PointerEventData* GetPointerData(int pointerId, PointerButton button = PointerButton::Left) const;

  // Movement (canvas units) before a press becomes a drag.
  float dragThreshold = 8.0f;
  // Presses closer together than this (real seconds) count up clickCount.
  float doubleClickTime = 0.3f;

  // --- touch gestures (fingers only: the mouse has its right button and its wheel)
  // A finger held still this long (real seconds) on what cannot be dragged is a right click
  // where it rests, and no click; so is a tap of two fingers at once (at the first one).
  float longPressTime = 0.6f;
  float twoFingerTapTime = 0.4f;
  // A quick swipe down (at least this far, canvas units, within swipeTime) over what cannot
  // be dragged is one wheel notch away from the player (back a line in the story), no click.
  float swipeDistance = 140.0f;
  float swipeTime = 0.5f;

  void HandleEvent(const PointerEvent& e);
  void PollEvents(App& app) override;
  void Shutdown(App& app) override;

 private:
  struct Pointer {
    Vector2 position;
    bool seen = false;
    std::map<PointerButton, std::unique_ptr<PointerEventData>> buttons;
  };
  Pointer& GetPointer(int pointerId);
  PointerEventData& Data(Pointer& p, int pointerId, PointerButton button);
  void UpdateHover(PointerEventData& data, GameObject* newEnter);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void ReleasePress(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);
  // Touch gestures: true when the event was taken by one.
  bool HandleGesture(const PointerEvent& e);
  // Ends a finger's press without a click (a drag still drops), then clicks the right button there.
  void CancelTouch(int pointerId, Vector2 position);
  void RightClick(int pointerId, Vector2 position);
  bool Draggable(int pointerId) const;
  struct Touch {
    int finger = -1;
    double downTime = 0;
    Vector2 downPosition, position;
    bool moved = false;   // past the drag threshold
    bool taken = false;   // a gesture used it: its later events go nowhere
    int second = -1;      // a second finger that came down while this one was still
    double secondTime = 0;
    bool secondMoved = false;
    int lifted = -1;      // the second finger of a two-finger tap the first finger ended
  };
  Touch touch_;

  App& app_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int, Pointer> pointers_;
  // The last look under a still mouse: the frame shown then and when. Nothing drawn since and
  // nothing waiting to be drawn: what it is over is as it was (looked at again twice a second
  // for changes that draw nothing).
  std::uint64_t stillLookFrame_ = ~std::uint64_t{0};
  double stillLookTime_ = 0;
  std::size_t subscription_ = 0;
  InputModule* input_ = nullptr;
  bool subscribed_ = false;
};

}  // namespace Engine
