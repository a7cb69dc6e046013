#include "orin/input/KeyNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyBindEvent.h"
#include "orin/input/KeyNames.h"
#include "orin/input/SelectionHighlight.h"

namespace Orin {

using Engine::Vector2;

namespace {

Vector2 Centre(const Engine::Selectable& s) {
  return Engine::RectTransform::Of(const_cast<Engine::GameObject&>(s.gameObject())).worldRect().center();
}

Engine::Rect Bounds(const Engine::Selectable& s) {
  return Engine::RectTransform::Of(const_cast<Engine::GameObject&>(s.gameObject())).worldRect();
}

// One step of a slider: a twentieth of its range, or one for whole numbers.
void StepSlider(Engine::Slider& slider, int direction) {
  using D = Engine::Slider::Direction;
  const D d = slider.direction();
  if (d == D::RightToLeft || d == D::TopToBottom) direction = -direction;
  const float step = slider.wholeNumbers() ? 1.0f : (slider.maxValue() - slider.minValue()) / 20.0f;
  slider.SetValue(slider.value() + step * static_cast<float>(direction));
}

// Scrolls every scroll view around the control just far enough that the control is in view,
// so a long list can be walked through with the keys alone.
void ScrollIntoView(Engine::Selectable& control) {
  Engine::RectTransform& target = Engine::RectTransform::Of(control.gameObject());
  for (Engine::GameObject* o = control.gameObject().parent(); o; o = o->parent()) {
    auto* scroll = o->GetComponent<Engine::ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) continue;
    Engine::RectTransform* content = scroll->content();
    Engine::RectTransform* viewport = scroll->viewport();
    // Only what scrolls with the view: a window's close button beside the list stays put.
    if (!content || !viewport || !control.gameObject().IsChildOf(&content->gameObject())) continue;
    const Engine::Rect item = target.worldRect(), view = viewport->worldRect();
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
      if (hi - lo > viewHi - viewLo || lo < viewLo) return viewLo - lo;  // too big: show its start
      if (hi > viewHi) return viewHi - hi;
      return 0.0f;
    };
    Vector2 move{0, 0};
    if (scroll->horizontal) move.x = shift(item.xMin(), item.xMax(), view.xMin(), view.xMax());
    // Vertically the top of the item counts first.
    if (scroll->vertical) move.y = -shift(-item.yMax(), -item.yMin(), -view.yMax(), -view.yMin());
    if (move.x == 0 && move.y == 0) continue;
    const Engine::Transform* space = content->transform().parent();
    const Engine::Vector3 scale = space ? space->lossyScale() : Engine::Vector3(1, 1, 1);
    const Vector2 at = content->anchoredPosition();
    scroll->StopMovement();
    content->SetAnchoredPosition({at.x + (scale.x != 0 ? move.x / scale.x : 0), at.y + (scale.y != 0 ? move.y / scale.y : 0)});
  }
}

}  // namespace

KeyNavigator& KeyNavigator::Attach(Engine::GameObject& root, bool blockBehind) {
  if (blockBehind && !root.GetComponent<KeySignalBlocker>()) root.AddComponent<KeySignalBlocker>();
  Engine::GameObject* object = root.CreateChild("KeyNavigation");
  Engine::RectTransform::Of(*object).StretchToParent();
  auto* nav = object->AddComponent<KeyNavigator>();
  nav->scope = &root;
  nav->highlight = &SelectionHighlight::Create(*object, SelectionHighlight::Selected());
  return *nav;
}

bool KeyNavigator::Usable(const Engine::Selectable* control) const {
  return control && control->isActiveAndEnabled() && control->IsInteractable();
}

std::vector<Engine::Selectable*> KeyNavigator::Candidates() const {
  std::vector<Engine::Selectable*> out;
  const Engine::GameObject* root = scope ? scope.Get() : gameObject().parent();
  if (!root) return out;
  for (Engine::Selectable* s : root->GetComponentsInChildren<Engine::Selectable>())
    if (Usable(s)) out.push_back(s);
  return out;
}

void KeyNavigator::Select(Engine::Selectable* control) {
  selected_ = control;
  // A control the mouse rests on looks selected too (gold and grown); once the keys choose,
  // only their choice may look that way, so the hovered ones are told the pointer has left.
  if (const Engine::GameObject* root = scope ? scope.Get() : gameObject().parent()) {
    Engine::PointerEventData left(Engine::EventSystem::current());
    for (Engine::Selectable* hovered : root->GetComponentsInChildren<Engine::Selectable>())
      if (hovered != control && hovered->isPointerInside())
        for (Engine::IPointerExitHandler* handler : hovered->gameObject().GetComponents<Engine::IPointerExitHandler>())
          handler->OnPointerExit(left);
  }
  if (control) {
    control->Select();
    ScrollIntoView(*control);
  } else if (auto* events = Engine::EventSystem::current()) {
    // Left: the control the keys were on must not keep its selected look either.
    Engine::GameObject* was = events->currentSelectedGameObject();
    const Engine::GameObject* root = scope ? scope.Get() : gameObject().parent();
    if (was && root && (was == root || was->IsChildOf(root))) events->SetSelectedGameObject(nullptr);
  }
  if (SelectionHighlight* h = highlight.Get()) {
    // Inside a scroll view the frame is drawn in the view, so the view clips it as it clips
    // the control; anywhere else it is drawn over the whole window.
    Engine::GameObject* holder = &gameObject();
    for (Engine::GameObject* o = control ? control->gameObject().parent() : nullptr; o && o != &gameObject(); o = o->parent())
      if (o->GetComponent<Engine::RectMask2D>()) {
        holder = o;
        break;
      }
    if (h->gameObject().parent() != holder) h->gameObject().SetParent(holder, false);
    h->Follow(control ? &Engine::RectTransform::Of(control->gameObject()) : nullptr);
  }
}

int KeyNavigator::FindNearest(Vector2 origin, const std::vector<Vector2>& points, Vector2 direction) {
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 v{points[i].x - origin.x, points[i].y - origin.y};
    const float along = v.x * direction.x + v.y * direction.y;
    if (along <= 1) continue;  // behind, or level with it
    const float across = std::fabs(v.x * direction.y - v.y * direction.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int KeyNavigator::FindNearest(Engine::Rect origin, const std::vector<Engine::Rect>& rects, Vector2 direction) {
  const Vector2 o = origin.center();
  const bool vertical = direction.y != 0;
  const float lo = vertical ? origin.xMin() : origin.yMin(), hi = vertical ? origin.xMax() : origin.yMax();
  // A control counts as ahead once its centre is past the origin's edge, so a neighbour that is
  // mostly level with it (a row above, a little further right) is no step to the right.
  const float reach = std::max(1.0f, (vertical ? origin.height : origin.width) / 2);
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Engine::Rect& r = rects[i];
    const Vector2 c = r.center();
    const Vector2 v{c.x - o.x, c.y - o.y};
    const float along = v.x * direction.x + v.y * direction.y;
    if (along <= reach) continue;  // behind, or level with it
    const float rLo = vertical ? r.xMin() : r.yMin(), rHi = vertical ? r.xMax() : r.yMax();
    const float gap = std::max({0.0f, rLo - hi, lo - rHi});
    const float across = std::fabs(v.x * direction.y - v.y * direction.x);
    // Among controls equally far ahead, the one more nearly in line wins.
    const float score = along + 2 * gap + 0.01f * across;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Engine::Selectable* KeyNavigator::FindNext(Vector2 direction) const {
  const Engine::Selectable* from = selected_.Get();
  if (!from) return nullptr;
  std::vector<Engine::Selectable*> others;
  std::vector<Engine::Rect> rects;
  for (Engine::Selectable* c : Candidates()) {
    if (c == from) continue;
    others.push_back(c);
    rects.push_back(Bounds(*c));
  }
  const int i = FindNearest(Bounds(*from), rects, direction);
  return i < 0 ? nullptr : others[static_cast<std::size_t>(i)];
}

bool KeyNavigator::Move(Vector2 direction) {
  if (!Usable(selected_.Get())) {
    // The first move only shows where we are: the chosen first control, else the top-left.
    Engine::Selectable* start = Usable(firstSelected.Get()) ? firstSelected.Get() : nullptr;
    if (!start) {
      for (Engine::Selectable* c : Candidates()) {
        if (!start) {
          start = c;
          continue;
        }
        Vector2 p = Centre(*c), q = Centre(*start);
        if (p.y > q.y + 1 || (std::fabs(p.y - q.y) <= 1 && p.x < q.x)) start = c;
      }
    }
    if (!start) return false;
    Select(start);
    return true;
  }
  if (Engine::Selectable* next = FindNext(direction)) Select(next);
  return true;  // at the edge the key is still ours: nothing behind should move instead
}

bool KeyNavigator::OnKeyDown(const std::string& key) {
  const int dx = AxisRepeat::PressDirection(key, true);
  const int dy = AxisRepeat::PressDirection(key, false);
  if (dx != 0 || dy != 0) {
    const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
    const double now = Engine::Time::realtimeSinceStartup();
    if (dx != 0) horizontal_.Pressed(dx, now, frame);
    if (dy != 0) vertical_.Pressed(dy, now, frame);
    return Steer(dx, dy);
  }
  if (key == KeyNames::Next) return Cycle();
  if (key != InputSetting::Instance().Submit()) return false;
  Engine::Selectable* s = selected_.Get();
  if (!Usable(s)) return false;
  if (auto* button = dynamic_cast<Engine::Button*>(s))
    button->Click();
  else if (auto* toggle = dynamic_cast<Engine::Toggle*>(s))
    toggle->SetIsOn(!toggle->isOn());
  return true;
}

bool KeyNavigator::Cycle() {
  // Reading order: rows from the top, each from the left.
  std::vector<Engine::Selectable*> order = Candidates();
  if (order.empty()) return false;
  std::stable_sort(order.begin(), order.end(), [](const Engine::Selectable* a, const Engine::Selectable* b) {
    const Vector2 p = Centre(*a), q = Centre(*b);
    if (std::fabs(p.y - q.y) > 1) return p.y > q.y;
    return p.x < q.x;
  });
  Engine::Selectable* from = Usable(selected_.Get()) ? selected_.Get() : nullptr;
  if (!from) return Move({0, 0});  // the first press shows where the keys are
  const auto at = std::find(order.begin(), order.end(), from);
  Select(at == order.end() || at + 1 == order.end() ? order.front() : *(at + 1));
  return true;
}

bool KeyNavigator::Steer(int stepX, int stepY) {
  bool used = false;
  if (stepX != 0) {
    auto* slider = dynamic_cast<Engine::Slider*>(selected_.Get());
    if (slider && Usable(slider)) {
      StepSlider(*slider, stepX);
      used = true;
    } else {
      used = Move({static_cast<float>(stepX), 0});
    }
  }
  if (stepY != 0) used = Move({0, static_cast<float>(stepY)}) || used;
  return used;
}

bool KeyNavigator::OnAxis(const AxisPositions& axisPositions) {
  const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
  const double now = Engine::Time::realtimeSinceStartup();
  const float h = axisPositions.Get(KeyNames::Horizontal);
  const float v = axisPositions.Get(KeyNames::Vertical);
  const int stepX = horizontal_.Step(h, now, frame);
  const int stepY = vertical_.Step(v, now, frame);
  const bool pushed = std::fabs(h) >= AxisRepeat::Threshold || std::fabs(v) >= AxisRepeat::Threshold;
  if (!pushed) return false;
  const bool used = Steer(stepX, stepY);
  // A held direction between repeats is still ours, as long as there is anything to move to.
  return used || Usable(selected_.Get());
}

void KeyNavigator::OnEnable() {
  KeyBind::OnEnable();
  firstShown_ = false;  // shown again: the first control is highlighted again
}

void KeyNavigator::LateUpdate() {
  // Stay the last child: drawn over the controls, and in front of their key buttons, so
  // Submit presses the highlighted control rather than the window's default.
  Engine::Transform* parent = transform().parent();
  if (parent && transform().GetSiblingIndex() != parent->childCount() - 1) transform().SetAsLastSibling();
  if (selected_ && !Usable(selected_.Get())) Select(nullptr);
  if (!selected_ && firstSelected && !firstShown_ && Usable(firstSelected.Get())) Select(firstSelected.Get());
  if (selected_) firstShown_ = true;
  // Behind a window that takes the keys, the frame would point at a control no key can
  // reach: it waits, hidden, on its control until the window in front closes.
  if (SelectionHighlight* h = highlight.Get()) {
    const auto& receivers = keyBindsBuffer.Items();
    const bool heard = std::any_of(receivers.begin(), receivers.end(), [this](const auto& r) { return r.Get() == this; });
    Engine::RectTransform* shown = heard && selected_ ? &Engine::RectTransform::Of(selected_->gameObject()) : nullptr;
    if (h->following() != shown) h->Follow(shown);
  }
}

}  // namespace Orin
