#include "orin/novels/NovelInput.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyNames.h"
#include "orin/input/SelectionHighlight.h"
#include "orin/novels/Novel.h"

namespace Orin {

bool NovelKeys::OnKeyDown(const std::string& name) {
  Novel* n = novel.Get();
  if (!n) return false;
  // Only the names it answers count as consumed: the observer stops a frame's keys at the
  // first consumed one, and the rest never reach anyone behind the window anyway.
  if (name == KeyNames::Advance) {
    n->OnAdvance();
  } else if (name == KeyNames::Back) {
    backHeld_ = true;
    n->OnClickedRevertButton();
  } else if (name == KeyNames::Hide) {
    n->OnToggleUI();
  } else if (name == KeyNames::Auto) {
    n->OnToggleAuto();
  } else if (name == KeyNames::History) {
    n->OnClickedHistoryButton();
  } else if (name == KeyNames::Skip) {
    if (!skipHeld_) n->SetSkipping(true);
    skipHeld_ = true;
  } else if (name == InputSetting::Instance().Cancel() && n->UIHidden()) {
    n->OnClickedShowUIButton();  // the way back from a hidden window is the way out of any other
  } else {
    return false;
  }
  return true;
}

bool NovelKeys::OnKeyUp(const std::string& name) {
  Novel* n = novel.Get();
  if (!n) return false;
  if (name != KeyNames::Skip) return false;
  skipHeld_ = false;
  n->SetSkipping(false);
  return true;
}

bool NovelKeys::OnAxis(const AxisPositions& axisPositions) {
  Novel* n = novel.Get();
  if (!n) return false;
  const bool skip = axisPositions.Get(KeyNames::Skip) >= AxisRepeat::Threshold;
  if (skip != skipHeld_) n->SetSkipping(skip);
  skipHeld_ = skip;
  const bool back = axisPositions.Get(KeyNames::Back) >= AxisRepeat::Threshold;
  if (back && !backHeld_) n->OnClickedRevertButton();
  backHeld_ = back;
  return false;
}

void NovelPointer::OnPointerClick(Engine::PointerEventData& e) {
  Novel* n = novel.Get();
  if (!n) return;
  if (e.button == Engine::PointerButton::Right) {
    n->OnToggleUI();
  } else if (e.button == Engine::PointerButton::Left) {
    // Reading on with the mouse gives Enter back to reading as well.
    if (Engine::GameObject* keys = n->gameObject().Find("RowKeys"))
      if (auto* row = keys->GetComponent<NovelRowNavigator>()) row->Leave();
  }
}

void NovelPointer::OnScroll(Engine::PointerEventData& e) {
  Novel* n = novel.Get();
  if (!n) return;
  wheel_ += e.scrollDelta.y;
  // Turned down (towards the reader) goes on; up goes back one line.
  while (wheel_ <= -1) {
    wheel_ += 1;
    n->OnAdvance();
  }
  while (wheel_ >= 1) {
    wheel_ -= 1;
    // At the first line there is nothing left to go back to one at a time: the history opens.
    const Engine::Slider* seek = n->slider.Get();
    if (seek && seek->value() <= seek->minValue()) {
      wheel_ = 0;
      n->OnClickedHistoryButton();
      return;
    }
    n->OnClickedRevertButton();
  }
}

namespace {

Engine::Vector2 CentreOf(const Engine::Selectable& s) {
  return Engine::RectTransform::Of(const_cast<Engine::GameObject&>(s.gameObject())).worldRect().center();
}

}  // namespace

NovelRowNavigator& NovelRowNavigator::Attach(Engine::GameObject& root, Engine::GameObject& row, Engine::Ref<Novel> novel) {
  Engine::GameObject* object = root.CreateChild("RowKeys");
  Engine::RectTransform::Of(*object).StretchToParent();
  auto* nav = object->AddComponent<NovelRowNavigator>();
  nav->novel = std::move(novel);
  nav->scope = &row;
  // Closer to the captions than a window's frame: the row sits near the screen's bottom edge.
  SelectionHighlight::Look look = SelectionHighlight::Selected();
  look.thickness = 4;
  look.margin = 4;
  nav->highlight = &SelectionHighlight::Create(*object, look);
  return *nav;
}

bool NovelRowNavigator::InRow() const { return selected() != nullptr; }

Engine::Selectable* NovelRowNavigator::TopAt(Engine::Vector2 at) const {
  // Two controls share a place (the automatic-mode button and its stop button over it): the
  // later one is drawn on top, and is the one a click would press.
  Engine::Selectable* top = nullptr;
  for (Engine::Selectable* c : Candidates()) {
    const Engine::Vector2 p = CentreOf(*c);
    if (std::fabs(p.x - at.x) <= 1 && std::fabs(p.y - at.y) <= 1) top = c;
  }
  return top;
}

bool NovelRowNavigator::Enter() {
  const Novel* n = novel.Get();
  if (n && n->UIHidden()) return false;  // nothing to see, nothing to press
  // Always at the row's first control, the leftmost: from there the seek bar is two steps to
  // the right and the settings one step round to the left, wherever the highlight last was.
  Engine::Selectable* start = nullptr;
  for (Engine::Selectable* c : Candidates())
    if (!start || CentreOf(*c).x < CentreOf(*start).x) start = c;
  if (start) start = TopAt(CentreOf(*start));
  if (!start) return false;
  Select(start);
  return true;
}

bool NovelRowNavigator::OnKeyDown(const std::string& key) {
  if (!InRow()) {
    if (key != KeyNames::Down || !Enter()) return false;
    vertical_.Pressed(-1, Engine::Time::realtimeSinceStartup(), static_cast<std::int64_t>(Engine::Time::frameCount()));
    return true;
  }
  if (key == KeyNames::Up || key == InputSetting::Instance().Cancel()) {
    Leave();
    return true;
  }
  if (key == KeyNames::Down) return true;  // already at the bottom
  // Enter, Space and A give both Submit and Advance; whichever comes first presses.
  if (key == KeyNames::Advance) return KeyNavigator::OnKeyDown(InputSetting::Instance().Submit());
  const int dx = AxisRepeat::PressDirection(key, true);
  if (dx != 0)
    horizontal_.Pressed(dx, Engine::Time::realtimeSinceStartup(), static_cast<std::int64_t>(Engine::Time::frameCount()));
  const Engine::Selectable* before = selected();
  const bool used = KeyNavigator::OnKeyDown(key);
  WrapAround(before, dx);
  return used;
}

void NovelRowNavigator::WrapAround(const Engine::Selectable* before, int step) {
  // Left and right step the seek bar in the middle of the row, so the controls beyond it are
  // reached round the row's ends instead: right from the last goes to the first.
  if (step == 0 || !before || selected() != before || dynamic_cast<const Engine::Slider*>(before)) return;
  if (FindNext({static_cast<float>(step), 0})) return;
  Engine::Selectable* far = nullptr;
  for (Engine::Selectable* c : Candidates())
    if (!far || (step > 0 ? CentreOf(*c).x < CentreOf(*far).x : CentreOf(*c).x > CentreOf(*far).x)) far = c;
  if (far && far != before) Select(TopAt(CentreOf(*far)));
}

bool NovelRowNavigator::OnAxis(const AxisPositions& axisPositions) {
  const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
  const double now = Engine::Time::realtimeSinceStartup();
  const int step = vertical_.Step(axisPositions.Get(KeyNames::Vertical), now, frame);
  if (!InRow()) return step < 0 && Enter();
  if (step > 0) {
    Leave();
    return true;
  }
  const int stepX = horizontal_.Step(axisPositions.Get(KeyNames::Horizontal), now, frame);
  const Engine::Selectable* before = selected();
  const bool used = KeyNavigator::OnAxis(axisPositions);
  WrapAround(before, stepX);
  return used;
}

void NovelRowNavigator::LateUpdate() {
  if (Engine::Selectable* s = selected()) {
    const Novel* n = novel.Get();
    if (n && n->UIHidden()) {
      Leave();
    } else {
      // A press may put another control in this one's place, or take this one away.
      Engine::Selectable* top = TopAt(CentreOf(*s));
      if (!top) Leave();
      else if (top != s) Select(top);
    }
  }
  KeyNavigator::LateUpdate();
}

}  // namespace Orin
