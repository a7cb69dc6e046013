/*
 * Moves a content rectangle inside a viewport by dragging, wheel, glide or a normalised position.
 * Moves are made on anchoredPosition, while limits are measured in the viewport's space:
 * UpdateBounds fills view_ and contentBounds_, and CalculateOffset reads them to find the
 * correction that keeps the view covered, so the bounds must be fresh before it is called. The
 * drag handlers place the content at once; LateUpdate measures their speed, runs the glide after
 * release, pulls stray content back and reports a changed position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Takes temporaries such as view_.size(), which cannot bind to the overload above.
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* c) { content_ = Ref<RectTransform>(c); }

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* v) { viewport_ = Ref<RectTransform>(v); }

void ScrollRect::UpdateBounds() {
  RectTransform* vp = viewport();
  RectTransform* c = content_.Get();
  if (!vp) return;
  Rect vr = vp->rect();
  view_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  if (!c) {
    // Equal boxes leave nothing hidden, so the normalised position reads 0.
    contentBounds_ = view_;
    return;
  }
  // The content's corners seen from the viewport.
  auto corners = c->GetWorldCorners();
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const auto& w : corners) {
    Vector3 p = vp->transform().InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by the content's pivot, so
  // a short list stays where its pivot puts it (a top pivot: at the top).
  Vector2 pivot = c->pivot();
  // With a view 400 high, content 100 high and a pivot y of 1, excess is 300: the low edge drops
  // by 300 and the top stays.
  for (int a = 0; a < 2; ++a) {
    float excess = At(view_.size(), a) - (At(hi, a) - At(lo, a));
    if (excess > 0) {
      At(lo, a) -= excess * At(pivot, a);
      At(hi, a) += excess * (1 - At(pivot, a));
    }
  }
  contentBounds_ = {lo, hi};
}

// Returns the extra shift needed, once the content has moved by delta, to keep the view covered on
// each enabled axis. With the view at 0..100 and the content at -150..50, the upper edge is 50
// short, so the offset is +50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    float lo = At(contentBounds_.min, a) + At(delta, a);
    float hi = At(contentBounds_.max, a) + At(delta, a);
    float maxOffset = At(view_.max, a) - hi;
    float minOffset = At(view_.min, a) - lo;
    // One edge at most can fall short, because UpdateBounds makes the content at least as large as
    // the view. The tolerance keeps rounding noise from counting as a gap, which would end a glide
    // in LateUpdate.
    if (maxOffset > 0.001f) At(offset, a) = maxOffset;
    else if (minOffset < -0.001f) At(offset, a) = minOffset;
  }
  return offset;
}

// A disabled axis keeps its present coordinate, whatever the caller worked out.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position == now) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) {
  UpdateBounds();
  float contentSize = At(contentBounds_.size(), axis), viewSize = At(view_.size(), axis);
  float viewMin = At(view_.min, axis), contentMin = At(contentBounds_.min, axis);
  // Nothing is hidden here, and the division below would be by zero or by a negative size.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // With a view of 0..100 and content 300 high, a content minimum of -200 gives 200 / 200 = 1, the
  // top.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

// The reverse of NormalizedPosition. The value is not clamped, and the horizontal and vertical
// switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  // Lists filled this frame must have their size before we can place them.
  LayoutRebuilder::ForceRebuildLayoutImmediate(c->gameObject());
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
  // With 200 units hidden, a value of 0.5 puts the content's low edge 100 below the view's.
  float wantMin = At(view_.min, axis) - value * hidden;
  Vector2 pos = c->anchoredPosition();
  float move = wantMin - At(contentBounds_.min, axis);
  if (std::fabs(move) <= 0.01f) return;
  At(pos, axis) += move;
  c->SetAnchoredPosition(pos);
  velocity_ = {};
  UpdateBounds();
}

float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }

Vector2 ScrollRect::NormalizedPositionPair() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // A press stops a running glide even if it never grows into a drag.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // From where the press landed, so the content stays under the finger despite the threshold.
  pointerStart_ = viewport()->CanvasToLocalPoint(e.pressPosition);
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vector2 cursor = viewport()->CanvasToLocalPoint(e.position);
  // Measured from the start of the drag, not from the last event, so clamping at an edge adds no
  // drift: the content moves again once the pointer is back where it met the edge.
  Vector2 position = contentStart_ + (cursor - pointerStart_);
  position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // velocity_ is kept, so LateUpdate can glide on at the speed measured during the drag.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // A wheel turned away from the player shows what is above: the content moves down.
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;
  // With a single enabled axis the stronger wheel direction drives it, so a sideways wheel also
  // scrolls a vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  velocity_ = {};
  e.Use();
}

void ScrollRect::OnEnable() {
  // Marks that no position has been seen yet; LateUpdate records the first one without raising
  // onValueChanged.
  lastNormalized_ = {-1, -1};
  velocity_ = {};
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0) {
    Vector2 position = c->anchoredPosition();
    if (offset.x != 0 || offset.y != 0) {
      // The content shrank or moved out of the edges: put it back.
      position += offset;
      velocity_ = {};
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
      // The power of dt makes the slowdown independent of the frame rate: at 0.135, two steps of
      // half a second keep about 0.367 each, 0.135 together.
      float keep = std::pow(decelerationRate, dt);
      for (int a = 0; a < 2; ++a) {
        At(velocity_, a) *= keep;
        // Ends the glide below one unit per second; the decay alone would only creep towards zero.
        if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
        At(position, a) += At(velocity_, a) * dt;
      }
      Vector2 clamp = CalculateOffset(position - c->anchoredPosition());
      if (clamp.x != 0 || clamp.y != 0) {
        position += clamp;
        velocity_ = {};
      }
    } else {
      velocity_ = {};
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 now = c->anchoredPosition();
    Vector2 v = (now - prevPosition_) / dt;
    // Blending keeps one uneven frame from deciding the throw: a frame of 0.02 s weighs 0.2, and
    // from 0.1 s on the new speed replaces the old.
    velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
  }
  // Taken after this frame's moves, so the next difference starts from where the content was left.
  prevPosition_ = c->anchoredPosition();
  Vector2 n = NormalizedPositionPair();
  if (!(n == lastNormalized_)) {
    bool first = lastNormalized_.x < 0 && lastNormalized_.y < 0;
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
}

}  // namespace Engine
