/*
 * Reduces pointer, selection and interactability flags to one state and tints a graphic to show
 * it. The event handlers only set their flag and call EvaluateAndTransition, which acts when the
 * state differs from shown_ or when shownOnce_ was cleared to force a repaint. Update makes the
 * same call each frame, because a CanvasGroup can change the answer without telling this
 * component.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Color ColorBlock::ColorOf(SelectionState s) const {
  switch (s) {
    case SelectionState::Normal: return normalColor;
    case SelectionState::Highlighted: return highlightedColor;
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Selected: return selectedColor;
    case SelectionState::Disabled: return disabledColor;
  }
  // Reached only by a value outside the enumeration.
  return normalColor;
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // A control that can no longer be used also gives up the selection, if the event system still
  // holds it here.
  if (!value && hasSelection_) {
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(gameObject()); }

void Selectable::SetColors(const ColorBlock& c) {
  if (colors_ == c) return;
  colors_ = c;
  // The state is the same but its colour may not be, so the next evaluation must paint again.
  shownOnce_ = false;
  EvaluateAndTransition();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = Ref<Graphic>(g);
  shownOnce_ = false;
  // Instant, so the new graphic does not visibly fade in from its old colour.
  EvaluateAndTransition(true);
}

void Selectable::Select() {
  auto* es = EventSystem::current();
  // A call made from within a selection change is dropped rather than nested.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, and
// a held one stays Pressed even when the pointer slides off it.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable() && selectOnPress) {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject(), &e);
  }
  // Set even when not interactable; Disabled wins in currentSelectionState until interaction is
  // allowed again.
  isPointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  // The selection may have been given to this object before it was enabled.
  if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) hasSelection_ = true;
  shownOnce_ = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // A hidden control is no longer the selected one.
  if (auto* es = EventSystem::current();
      es && hasSelection_ && !es->alreadySelecting() && es->currentSelectedGameObject() == &gameObject())
    es->SetSelectedGameObject(nullptr);
  // Left set, these would show the control as hovered or pressed when it is enabled again.
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  // Called directly because EvaluateAndTransition does nothing for an inactive component.
  DoStateTransition(SelectionState::Normal, true);
  shown_ = SelectionState::Normal;
}

void Selectable::Update() {
  // A group above may have stopped (or started) allowing interaction.
  EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  SelectionState s = currentSelectionState();
  // Lets the call run every frame without restarting a fade already under way.
  if (shownOnce_ && s == shown_) return;
  shown_ = s;
  shownOnce_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  // The state already counts as shown here, so a graphic assigned later needs shownOnce_ cleared,
  // as SetTargetGraphic does.
  if (!g) return;
  Color c = colors_.ColorOf(state) * colors_.colorMultiplier;
  g->CrossFadeColor(c, instant ? 0.0f : colors_.fadeDuration, true, true);
}

}  // namespace Engine
