#pragma once
// Base of the controls the pointer can press (button, toggle, slider): interactable or not,
// the states normal, highlighted (pointer over it), pressed, selected and disabled, and the
// colour tint of its target graphic for each state.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;  // 1..5: brightens every state's colour
  float fadeDuration = 0.1f;  // seconds of real time
  bool operator==(const ColorBlock&) const = default;
  Color ColorOf(SelectionState s) const;
  static ColorBlock defaultColorBlock() { return {}; }
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Its own flag and every group above it agree.
  bool IsInteractable() const;

  Transition transition = Transition::ColorTint;
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  // The graphic that is tinted; the first graphic on the object when not given.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  // Whether a press selects it (on by default, as a click selects a button).
  bool selectOnPress = true;

  // Makes it the event system's selected object.
  void Select();
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows the state; instant skips the fade.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);

 private:
  bool interactable_ = true;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

}  // namespace Engine
