/*
 * Turns pointer events into the enter, exit, press, click, drag, drop, scroll and selection calls
 * that components on game objects receive. An event goes first through the touch gesture
 * recogniser, which may swallow it or replace it with a right click or a scroll; what is left
 * reaches the pointer methods. Those raycast at the new position, store the hit in the pointer's
 * per-button data, then update hover and drag, so a press or release works on a fresh hit.
 * PollEvents adds what no event announces: long presses, and objects moving under a still mouse.
 * Handlers can destroy objects, so references are tested again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Redraw.h"
#include "engine/input/InputModule.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {
EventSystem* currentSystem = nullptr;

// The nearest object that is t1 or one of its parents and also t2 or one of its parents.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  // Walks up from a and tests each ancestor against b's whole chain, so the first match is the
  // innermost shared object. It is null when either argument is null or the two lie under
  // different roots.
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// Left squared so callers compare with a squared limit and need no square root.
float SquaredDistance(Vector2 a, Vector2 b) {
  Vector2 d = a - b;
  return d.x * d.x + d.y * d.y;
}
}  // namespace

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

// The listener captures this, so Shutdown must remove it before the system goes away. The input
// module is installed first because its event source is what the system subscribes to.
EventSystem::EventSystem(App& app) : app_(app) {
  currentSystem = this;
  input_ = &InputModule::Install(app);
  subscription_ = input_->pointerEvents().AddListener([this](const PointerEvent& e) { HandleEvent(e); });
  subscribed_ = true;
}

// Calling it again returns the module already installed, so events are not subscribed to twice.
EventSystem& EventSystem::Install(App& app) {
  if (EventSystem* system = app.GetModule<EventSystem>()) return *system;
  return *app.AddModule(std::make_unique<EventSystem>(app));
}

EventSystem::~EventSystem() {
  // A system made later may have taken over as the current one; its pointer must not be cleared
  // here.
  if (currentSystem == this) currentSystem = nullptr;
}

EventSystem* EventSystem::current() { return currentSystem; }

void EventSystem::Shutdown(App&) {
  // The input module may already be gone or replaced, so input_ is used only if the app still
  // holds that same module.
  if (subscribed_ && app_.GetModule<InputModule>() == input_) input_->pointerEvents().RemoveListener(subscription_);
  subscribed_ = false;
  pointers_.clear();
  selected_.Reset();
}

// --- selection ----------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* data) {
  // A select or deselect handler that changes the selection again would nest inside the unfinished
  // change, so the inner request is refused and logged.
  if (selecting_) {
    Log::Error("selection changed while a selection was being changed");
    return;
  }
  if (selected_.Get() == selected) return;
  BaseEventData fallback(this);
  BaseEventData& e = data ? *data : fallback;
  selecting_ = true;
  // selected_ still holds the old object while OnDeselect runs, and holds the new one by the time
  // OnSelect runs.
  GameObject* old = selected_.Get();
  if (old) ExecuteEvents::Execute(old, e, &IDeselectHandler::OnDeselect);
  selected_ = Ref<GameObject>(selected);
  if (selected) ExecuteEvents::Execute(selected, e, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
  // Pressing a child of the selected object keeps the selection, because the search goes up to the
  // nearest select handler. Pressing elsewhere, or on nothing, clears it; this method never
  // selects the new object.
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr, &data);
}

// --- pointers -----------------------------------------------------------------------------

EventSystem::Pointer& EventSystem::GetPointer(int pointerId) { return pointers_[pointerId]; }

// Creates the button's data on first use and keeps it for later gestures. The data starts at the
// pointer's last known position, so its first delta is measured from there.
PointerEventData& EventSystem::Data(Pointer& p, int pointerId, PointerButton button) {
  auto& slot = p.buttons[button];
  if (!slot) {
    slot = std::make_unique<PointerEventData>(this);
    slot->pointerId = pointerId;
    slot->button = button;
    slot->position = p.position;
  }
  return *slot;
}

// Unlike GetPointer and Data, this lookup creates nothing and returns null for an unknown pointer
// or button.
const PointerEventData* EventSystem::GetPointerData(int pointerId, PointerButton button) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return nullptr;
  auto b = it->second.buttons.find(button);
  return b == it->second.buttons.end() ? nullptr : b->second.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = GetPointerData(pointerId);
  return d && d->pointerEnter;
}

// Moves the hover from the old object to newEnter and sends exits before enters. A null newEnter
// means the pointer is over nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* newEnter) {
  // Leaving everything: every hovered object hears its exit.
  if (!newEnter || !data.pointerEnter) {
    // The innermost object first, then out through its parents.
    std::vector<Ref<GameObject>> leaving;
    for (GameObject* t = data.pointerEnter.Get(); t; t = t->parent())
      if (std::find(data.hovered.begin(), data.hovered.end(), Ref<GameObject>(t)) != data.hovered.end())
        leaving.emplace_back(t);
    // Hovered objects that are no longer on the parent chain, for example after being reparented,
    // must still hear their exit, so they follow at the end.
    for (auto& h : data.hovered)
      if (std::find(leaving.begin(), leaving.end(), h) == leaving.end()) leaving.push_back(h);
    // Emptied before the handlers run, so that a handler which updates the hover again does not
    // send the same exits twice.
    data.hovered.clear();
    for (auto& h : leaving)
      if (h) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
    if (!newEnter) {
      data.pointerEnter.Reset();
      return;
    }
  }
  // Moving within one object sends no enter or exit.
  if (data.pointerEnter.Get() == newEnter) return;
  // Only the objects not shared by the old and new chains change.
  GameObject* common = FindCommonRoot(data.pointerEnter.Get(), newEnter);
  std::vector<Ref<GameObject>> leaving;
  // With an old chain Icon, Button, Panel and a new chain Label, Panel, the common object is
  // Panel: Icon and Button hear exit, Label hears enter, and Panel hears nothing. If the new
  // object is itself a parent of the old one, there are only exits.
  for (GameObject* t = data.pointerEnter.Get(); t && t != common; t = t->parent()) leaving.emplace_back(t);
  for (auto& t : leaving) {
    if (t) ExecuteEvents::Execute(t.Get(), data, &IPointerExitHandler::OnPointerExit);
    std::erase_if(data.hovered, [&t](const Ref<GameObject>& r) { return !r || r == t; });
  }
  data.pointerEnter = Ref<GameObject>(newEnter);
  std::vector<Ref<GameObject>> chain;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) chain.emplace_back(t);
  for (auto& t : chain) {
    if (!t) continue;
    ExecuteEvents::Execute(t.Get(), data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.push_back(t);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  // The second test keeps a started drag going after its target is cancelled or gone, so the press
  // below is still ended.
  if (!data.pointerDrag && !data.dragging) return;
  if (!data.IsPointerMoving()) return;
  if (!data.dragging && data.pointerDrag) {
    // With a threshold of 10, going from (100, 100) to (106, 108) gives 36 + 64 = 100, which just
    // reaches 10 × 10 and starts the drag.
    bool past = !data.useDragThreshold ||
                SquaredDistance(data.pressPosition, data.position) >= dragThreshold * dragThreshold;
    if (!past) return;
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
    // From here the gesture is a drag, even when the begin handler cancelled it: no click.
    data.dragging = true;
  }
  if (!data.dragging) return;
  // Once the drag belongs to another object, the pressed one hears its release now and loses its
  // click. If both are the same object, the press stays until the real release.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // Tested again because the begin handler may have cancelled the drag. The move that starts a
  // drag also delivers its first OnDrag.
  if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
  Pointer& p = GetPointer(pointerId);
  stillLookFrame_ = ~std::uint64_t{0};  // the next still look looks again
  const bool touch = pointerId != MousePointerId;
  // One raycast serves every button of the pointer, so they all agree on what is under it.
  RaycastResult hit = Raycast(position);
  p.position = position;
  p.seen = true;
  if (!touch) Data(p, pointerId, PointerButton::Left);  // the mouse hovers with no button down
  for (auto& [button, data] : p.buttons) {
    data->delta = position - data->position;
    data->position = position;
    data->pointerCurrentRaycast = hit;
    data->Reset();
  }
  // A finger hovers only while it touches.
  auto left = p.buttons.find(PointerButton::Left);
  if (left != p.buttons.end()) {
    // At a finger's first contact none of these is set yet, because PointerDown moves the pointer
    // before it records the press. PointerDown therefore updates a finger's hover itself.
    bool touching = left->second->pointerPress || left->second->eligibleForClick || left->second->dragging;
    if (!touch || touching) UpdateHover(*left->second, hit.gameObject.Get());
  }
  for (auto& [button, data] : p.buttons) ProcessDrag(*data);
}

void EventSystem::PointerDown(Vector2 position, PointerButton button, int pointerId) {
  Pointer& p = GetPointer(pointerId);
  // This reference stays good through PointerMove because the data is held by pointer and no entry
  // is erased on the way.
  PointerEventData& data = Data(p, pointerId, button);
  PointerMove(position, pointerId);
  // A release we never heard of (it happened outside the window): end that gesture first.
  if (data.pointerPress || data.pointerDrag || data.dragging) ReleasePress(data);
  const bool touch = pointerId != MousePointerId;
  GameObject* currentOver = data.pointerCurrentRaycast.gameObject.Get();

  data.Reset();
  data.eligibleForClick = true;
  // PointerMove has just measured a jump from the previous position; a press starts without
  // movement.
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  DeselectIfSelectionChanged(currentOver, data);
  if (touch) UpdateHover(data, currentOver);

  // Without a press handler, the nearest click handler counts as pressed, so an object that only
  // listens for clicks can still be clicked.
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(currentOver, data, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);

  double now = app_.clock().realtimeSinceStartup();
  // With a doubleClickTime of 0.3, presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2
  // and 1, as each is timed from the press before it.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < doubleClickTime) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = Ref<GameObject>(pressed);
  data.rawPointerPress = Ref<GameObject>(currentOver);
  data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOver));
  if (data.pointerDrag)
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a gesture in a fixed order: up, click, drop, end of drag. The click needs the release to be
// over the same handler that took the press. The drag state is cleared last so that drop and
// end-drag handlers can still read it.
void EventSystem::ReleasePress(PointerEventData& data) {
  GameObject* currentOver = data.pointerCurrentRaycast.gameObject.Get();
  if (data.pointerPress) ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
  if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerClickHandler::OnPointerClick);
  // The drop goes to what is under the pointer now, before the dragged object hears the end.
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), data, &IDropHandler::OnDrop);
  data.eligibleForClick = false;
  // Must be copied before the reset below; the next press compares against it to count clicks.
  data.lastPress = data.pointerPress;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag.Reset();
}

void EventSystem::PointerUp(Vector2 position, PointerButton button, int pointerId) {
  Pointer& p = GetPointer(pointerId);
  PointerEventData& data = Data(p, pointerId, button);
  PointerMove(position, pointerId);
  data.Reset();
  // Saved now because ReleasePress clears the flag.
  const bool wasDragging = data.dragging;
  ReleasePress(data);
  if (pointerId != MousePointerId) {
    UpdateHover(data, nullptr);
  } else if (wasDragging && button == PointerButton::Left) {
    // Hover was frozen on the dragged chain's terms; start afresh from what is under it now.
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (over != data.pointerEnter.Get()) {
      UpdateHover(data, nullptr);
      UpdateHover(data, over);
    }
  }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta, int pointerId) {
  PointerMove(position, pointerId);
  Pointer& p = GetPointer(pointerId);
  PointerEventData& data = Data(p, pointerId, PointerButton::Left);
  data.scrollDelta = delta;
  data.Reset();
  ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), data, &IScrollHandler::OnScroll);
  // Cleared so that later events sharing this data do not report an old scroll.
  data.scrollDelta = {};
}

void EventSystem::PointerLeave(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Ends only the hover; a press or drag in progress is kept.
  for (auto& [button, data] : it->second.buttons) UpdateHover(*data, nullptr);
}

// --- the frame ----------------------------------------------------------------------------

void EventSystem::PollEvents(App&) {
  // A finger resting long enough on what cannot be dragged: a right click there.
  if (touch_.finger >= 0 && !touch_.taken && !touch_.moved && touch_.second < 0 &&
      app_.clock().realtimeSinceStartup() - touch_.downTime >= longPressTime && !Draggable(touch_.finger) &&
      pointers_.count(touch_.finger)) {
    // The finger's left press is ended without a click before the right click is sent. Marking the
    // touch as taken then swallows the finger's later moves and its lift.
    CancelTouch(touch_.finger, touch_.position);
    RightClick(touch_.finger, touch_.position);
    touch_.taken = true;
  }
  // Objects move and appear under a still mouse: what it is over may change every frame.
  auto it = pointers_.find(MousePointerId);
  if (it == pointers_.end() || !it->second.seen) return;
  Pointer& p = it->second;
  const std::uint64_t shown = Redraw::framesDrawn();
  const double now = app_.clock().realtimeSinceStartup();
  // The raycast is skipped while no new frame was drawn and none is requested, but is repeated at
  // least every half second of polling. PointerMove resets the frame mark to force a fresh look.
  if (shown == stillLookFrame_ && !Redraw::Requested() && now - stillLookTime_ < 0.5) return;
  stillLookFrame_ = shown;
  stillLookTime_ = now;
  RaycastResult hit = Raycast(p.position);
  for (auto& [button, data] : p.buttons) {
    data->delta = {};
    data->pointerCurrentRaycast = hit;
  }
  auto left = p.buttons.find(PointerButton::Left);
  // During a drag the hover is left to pointer moves.
  if (left != p.buttons.end() && !left->second->dragging) UpdateHover(*left->second, hit.gameObject.Get());
}


// --- touch gestures -----------------------------------------------------------------------

bool EventSystem::Draggable(int pointerId) const {
  const PointerEventData* data = GetPointerData(pointerId);
  return data && (data->pointerDrag || data->dragging);
}

void EventSystem::CancelTouch(int pointerId, Vector2 position) {
  Pointer& p = GetPointer(pointerId);
  PointerEventData& data = Data(p, pointerId, PointerButton::Left);
  // Cleared first so that the release sends up but no click.
  data.eligibleForClick = false;
  PointerUp(position, PointerButton::Left, pointerId);
}

void EventSystem::RightClick(int pointerId, Vector2 position) {
  PointerDown(position, PointerButton::Right, pointerId);
  PointerUp(position, PointerButton::Right, pointerId);
  // Drops the data of every button, so the left press must have been ended by CancelTouch
  // beforehand, and no reference to this pointer may be used afterwards.
  pointers_.erase(pointerId);
}

// Returns true when the event is used up and must not reach the normal handling. Mouse, scroll and
// leave events pass straight through.
bool EventSystem::HandleGesture(const PointerEvent& e) {
  if (e.pointerId == MousePointerId || e.kind == PointerEvent::Kind::Scroll || e.kind == PointerEvent::Kind::Leave)
    return false;
  const double now = app_.clock().realtimeSinceStartup();
  // A resting finger wobbles, so it gets more room than a drag: a dragThreshold of 5 gives 24, one
  // of 10 gives 30.
  const float slop = std::max(dragThreshold * 3, 24.0f);
  Touch& t = touch_;
  const bool first = e.pointerId == t.finger;
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      if (t.finger >= 0 && !first) {
        // A second finger while the first rests: perhaps a two-finger tap. Only the first
        // finger ever reaches the screen.
        if (t.second < 0 && !t.moved && !t.taken && now - t.downTime < twoFingerTapTime) {
          t.second = e.pointerId;
          t.secondTime = now;
          t.secondMoved = false;
        }
        return true;
      }
      t = Touch{};
      t.finger = e.pointerId;
      t.downTime = now;
      t.downPosition = t.position = e.position;
      // The first finger's press goes through at once, so a gesture recognised later has to cancel
      // it.
      return false;
    case PointerEvent::Kind::Move:
      if (!first) {
        if (e.pointerId == t.second) t.secondMoved = true;  // a pinch or a drag, not a tap
        // Moves of extra fingers are dropped while the first one is down.
        return t.finger >= 0;
      }
      t.position = e.position;
      // Stays set even if the finger returns, which rules out a long press or two-finger tap for
      // this touch.
      if (SquaredDistance(e.position, t.downPosition) > slop * slop) t.moved = true;
      return t.taken;
    case PointerEvent::Kind::Up: {
      if (!first) {
        if (e.pointerId == t.lifted) {
          t.lifted = -1;
          return true;
        }
        if (e.pointerId != t.second) return t.finger >= 0;
        // Both fingers came and went quickly, neither wandered: a right click at the first.
        const bool tap = !t.secondMoved && !t.moved && !t.taken && now - t.secondTime < twoFingerTapTime;
        t.second = -1;
        if (tap && !Draggable(t.finger)) {
          CancelTouch(t.finger, t.position);
          RightClick(t.finger, t.position);
          t.taken = true;
        }
        return true;
      }
      if (t.second >= 0) {
        // The first finger lifted before the second, or with it (one event for both): the
        // two-finger tap ends here just as well, and the second finger's lifting goes nowhere.
        const bool tap = !t.secondMoved && !t.moved && !t.taken && now - t.secondTime < twoFingerTapTime;
        if (tap && !Draggable(t.finger)) {
          CancelTouch(t.finger, t.position);
          RightClick(t.finger, t.position);
          // Read before the reset wipes it; the remaining finger's lift is recognised by this
          // number.
          const int second = t.second;
          t = Touch{};
          t.lifted = second;
          return true;
        }
      }
      const bool taken = t.taken;
      // Copied out because the touch record is reset before these values are used.
      const Vector2 down = t.downPosition;
      const Vector2 travel = e.position - down;
      // With y up, a downward swipe has negative travel.y. For a swipeDistance of 200, travel (50,
      // -220) passes because 50 is below 110, while (120, -220) is too slanted.
      const bool swipe = !taken && now - t.downTime < swipeTime && -travel.y >= swipeDistance &&
                         std::abs(travel.x) < -travel.y / 2 && !Draggable(e.pointerId);
      t = Touch{};
      if (taken) {
        pointers_.erase(e.pointerId);
        return true;
      }
      if (!swipe) return false;
      CancelTouch(e.pointerId, e.position);
      // Sent at the point where the finger landed, so the object under the start of the swipe gets
      // the single notch.
      Scroll(down, {0, 1}, e.pointerId);
      pointers_.erase(e.pointerId);
      return true;
    }
    default:
      return false;
  }
}

void EventSystem::HandleEvent(const PointerEvent& e) {
  if (HandleGesture(e)) return;
  switch (e.kind) {
    case PointerEvent::Kind::Move:
      PointerMove(e.position, e.pointerId);
      break;
    case PointerEvent::Kind::Down:
      PointerDown(e.position, e.button, e.pointerId);
      break;
    case PointerEvent::Kind::Up:
      // Erasing a finger afterwards also forgets its last press, so its next tap counts from 1.
      PointerUp(e.position, e.button, e.pointerId);
      // A finger that lifts is gone; the mouse stays where it was.
      if (e.pointerId != MousePointerId) pointers_.erase(e.pointerId);
      break;
    case PointerEvent::Kind::Scroll: {
      auto it = pointers_.find(e.pointerId);
      // The scroll uses the pointer's last stored position, or the zero vector if that pointer has
      // no entry yet.
      Scroll(it != pointers_.end() ? it->second.position : Vector2{}, e.scrollDelta, e.pointerId);
      break;
    }
    case PointerEvent::Kind::Leave:
      PointerLeave(e.pointerId);
      break;
  }
}

}  // namespace Engine
