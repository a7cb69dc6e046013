#pragma once
// Keyboard and gamepad play of a screen or window: the arrow keys, the d-pad or the left stick
// move a visible highlight between the controls below the navigator's scope (Tab goes to the
// next in reading order, round to the first), Submit presses
// the highlighted control (a button clicks, a toggle flips), and left/right step a
// highlighted slider; a highlighted entry of a scroll view is scrolled into view. Cancel is
// left to the window's CancelKeyButton.
//
// A screen or window binds itself with one call after building its controls:
//
//   auto& nav = KeyNavigator::Attach(windowRoot);  // last child: drawn and offered on top
//   nav.firstSelected = okButton;                   // highlighted as soon as it opens
//
// Until the player first moves (or firstSelected is set), nothing is highlighted and Submit
// goes on to the window's SubmitKeyButton. Attach also puts a KeySignalBlocker on the root
// (behind all of the window's own controls), so nothing behind the window hears a key; a
// screen at the back passes blockBehind = false.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "orin/input/AxisRepeat.h"
#include "orin/input/KeyBind.h"

namespace Engine {
class Selectable;
}

namespace Orin {

class SelectionHighlight;

class KeyNavigator : public KeyBind {
 public:
  // Set on the object.
  Engine::Ref<Engine::Selectable> firstSelected;
  Engine::Ref<Engine::GameObject> scope;  // whose controls take part; the parent by default
  Engine::Ref<SelectionHighlight> highlight;

  // Adds a navigator with its highlight as the last child of the root, scoped to the root.
  static KeyNavigator& Attach(Engine::GameObject& root, bool blockBehind = true);

  Engine::Selectable* selected() const { return selected_.Get(); }
  void Select(Engine::Selectable* control);
  // The controls that can take the highlight now: active, interactable, in the scope.
  std::vector<Engine::Selectable*> Candidates() const;
  // The nearest candidate from the selected one in a direction (x or y of ±1), or nullptr.
  Engine::Selectable* FindNext(Engine::Vector2 direction) const;
  // The index of the point nearest to origin in the direction, straight ahead preferred to
  // off to the side; -1 when none lies that way.
  static int FindNearest(Engine::Vector2 origin, const std::vector<Engine::Vector2>& points, Engine::Vector2 direction);
  // The same for controls with their extent: one whose span across the direction overlaps the
  // origin's counts as straight ahead, so a small control under the left end of a wide slider
  // is found before a centred one further down.
  static int FindNearest(Engine::Rect origin, const std::vector<Engine::Rect>& rects, Engine::Vector2 direction);

  bool OnKeyDown(const std::string& key) override;
  bool OnAxis(const AxisPositions& axisPositions) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool Usable(const Engine::Selectable* control) const;
  bool Move(Engine::Vector2 direction);
  bool Steer(int stepX, int stepY);
  bool Cycle();
  Engine::Ref<Engine::Selectable> selected_;
  AxisRepeat horizontal_, vertical_;
  bool firstShown_ = false;  // firstSelected has had its turn
};

}  // namespace Orin
