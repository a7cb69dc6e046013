#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing
// or dragging on the track or the handle.
//
// The fill's rect transform is stretched from the start of its parent (the fill area) to the
// value; the handle is anchored at the value inside its parent (the handle slide area).
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  Direction direction() const { return direction_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetDirection(Direction d);

  float value() const { return value_; }
  void SetValue(float v);               // clamped (and rounded for whole numbers); notifies on change
  void SetValueWithoutNotify(float v);  // the same, telling nobody
  // 0 at the minimum, 1 at the maximum (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* fillRect() const;
  RectTransform* handleRect() const;
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool MayDrag(const PointerEventData& e) const;
  int axis() const;
  bool reversed() const;

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_, handleRect_;
  Vector2 offset_;  // where on the handle the press landed, so the handle does not jump
};

}  // namespace Engine
