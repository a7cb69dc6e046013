/*
 * Keeps a number within two bounds and mirrors it in the anchors of a fill and a handle. Setters
 * and pointer input both end in Set, which clamps, stores, redraws and then optionally notifies. A
 * press either records the grip offset on the handle or moves the value at once; later drags
 * subtract that offset. Direction is reduced to an axis index and a reversed flag, so one path
 * serves all four.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::Clamp(float v) const {
  // The bounds may be given in either order, while std::clamp needs the lower one first.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(c) : c;
}

void Slider::Set(float v, bool notify) {
  float c = Clamp(v);
  // An unchanged value redraws nothing and tells nobody. Otherwise the new value is stored and
  // shown before listeners run, so they read the current state.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Guards the division when the bounds practically coincide.
  if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place on the track has moved: 0.5 in 0..1
  // sits at 0.5, but at about 0.33 once the minimum is -0.25 and the maximum 1.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }
RectTransform* Slider::handleRect() const { return handleRect_.Get(); }
void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Clamped directly rather than through Set, so enabling does not raise onValueChanged.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At n = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
    if (reversed()) At(lo, a) = 1 - n;
    else At(hi, a) = n;
    fill->SetAnchors(lo, hi);
    fill->SetOffsetMin({0, 0});
    fill->SetOffsetMax({0, 0});
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    At(lo, a) = At(hi, a) = reversed() ? 1 - n : n;
    Vector2 size = handle->sizeDelta();
    Vector2 pos = handle->anchoredPosition();
    handle->SetAnchors(lo, hi);
    // Across the track the handle fills its area; along it, it keeps its size, centred on
    // the value whatever its pivot.
    Vector2 pivot = handle->pivot();
    At(size, 1 - a) = 0;
    At(pos, 1 - a) = 0;
    // The anchored position places the pivot, so it is shifted by the pivot's distance from the
    // middle: pivot 0 and size 40 give -20.
    At(pos, a) = (At(pivot, a) - 0.5f) * At(size, a);
    handle->SetSizeDelta(size);
    handle->SetAnchoredPosition(pos);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* handle = handleRect_.Get();
  RectTransform* fill = fillRect_.Get();
  // The handle's parent is the track when there is a handle, otherwise the fill's parent; with
  // neither, dragging does nothing.
  RectTransform* area = handle ? handle->parentRectTransform() : fill ? fill->parentRectTransform() : nullptr;
  if (!area) return;
  const int a = axis();
  Rect r = area->rect();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local = area->CanvasToLocalPoint(e.position) - offset_;
  float start = a == 0 ? r.x : r.y;
  // For a rect from -310 with width 620, a local 155 gives (155 + 310) / 620 = 0.75. Past either
  // end the result stays at 0 or 1.
  float t = Mathf::Clamp01((At(local, a) - start) / size);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  // Cleared on each accepted press, or a track press would inherit the grip of an earlier one.
  offset_ = {};
  RectTransform* handle = handleRect_.Get();
  if (handle && handle->ContainsCanvasPoint(e.position)) {
    // Grabbed by the handle: keep the grip point under the pointer.
    Vector2 inHandle = handle->CanvasToLocalPoint(e.position);
    Rect hr = handle->rect();
    // Gripped 8 units right of centre, the offset is 8, and UpdateDrag puts the centre 8 left of
    // the pointer. The value stays put until a drag arrives.
    offset_ = inHandle - hr.center();
  } else {
    UpdateDrag(e);  // pressed on the track: the value jumps to the pointer
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  // A slider follows the pointer from the first pixel.
  e.useDragThreshold = false;
}

}  // namespace Engine
