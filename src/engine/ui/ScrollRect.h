#pragma once
// A scroll view: content larger than its viewport, moved by dragging and by the mouse wheel,
// kept inside the viewport's edges. The viewport should carry a RectMask2D so content
// outside it is clipped (neither drawn nor hit by the pointer).
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 60.0f;  // canvas units per wheel notch
  Event<Vector2> onValueChanged;    // the normalised position, after it moved

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The visible window; the scroll view's own rectangle when not given.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);
  Vector2 NormalizedPositionPair();

  Ref<RectTransform> content_, viewport_;
  Bounds view_{}, contentBounds_{};
  Vector2 pointerStart_, contentStart_;
  Vector2 velocity_;
  Vector2 prevPosition_;
  Vector2 lastNormalized_{-1, -1};
  bool dragging_ = false;
};

}  // namespace Engine
