#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Without a parent rect transform this is an empty rectangle at the origin, so the anchors
// contribute nothing and the size delta is the whole size.
Rect RectTransform::parentRect() const {
  if (auto* p = parentRectTransform()) return p->rect();
  return {};
}

// The result is in local space with the pivot at the origin. A parent width of 200, anchors 0 to
// 1, a size delta of -20 and pivot 0.5 give a width of 180 starting at x = -90. Each call climbs
// the parents again, reading sizes and pivots but no Transform positions.
Rect RectTransform::rect() const {
  Rect pr = parentRect();
  Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(Rect pr) const {
  Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() const {
  Vector2 ref = AnchorReference(parentRect());
  Transform& t = transform();
  if (!placed_) {
    // A fresh rect transform takes the Transform's position as its anchored position, so an
    // object made at the origin sits on its anchor.
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x + ref.x, p.y + ref.y, p.z});
    appliedReference_ = ref;
    placed_ = true;
    return;
  }
  if (ref == appliedReference_) return;
  // Shifting by the difference keeps the anchored position. If the reference moves from 100 to 150
  // because the parent grew, the object moves by 50 too.
  Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x + ref.x - appliedReference_.x, p.y + ref.y - appliedReference_.y, p.z});
  appliedReference_ = ref;
  ++version_;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  Vector3 p = transform().localPosition();
  return {p.x - appliedReference_.x, p.y - appliedReference_.y};
}

// Every setter works the same way: remember the placement, change it, and let Commit decide
// whether anything moved. That is the one place a rect transform asks for a redraw and tells
// its children, so no setter can forget either, and writing what is already there is free.
RectTransform::Placement RectTransform::Current() const {
  return {anchorMin_, anchorMax_, pivot_, sizeDelta_, transform().localPosition()};
}

void RectTransform::Commit(const Placement& before) {
  if (Current() == before) return;
  ++version_;
  Redraw::Request();
  // Children follow at once, so a parent's resize is visible to the next query.
  std::vector<GameObject*> stack;
  for (auto& c : gameObject().children()) stack.push_back(c.get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* rt = o->GetComponent<RectTransform>()) {
      rt->Sync();
      ++rt->version_;
    }
    for (auto& c : o->children()) stack.push_back(c.get());
  }
}

void RectTransform::Place(Vector2 anchoredPosition) {
  // Anchors or pivot moved: the anchored position and size stay, the rectangle moves. When
  // neither the reference nor the position changed, the Transform is left alone: going
  // through the reference and back need not give the same bits.
  Vector3 p = transform().localPosition();
  Vector2 ref = AnchorReference(parentRect());
  if (ref == appliedReference_ && Vector2{p.x - ref.x, p.y - ref.y} == anchoredPosition) return;
  appliedReference_ = ref;
  transform().SetLocalPosition({ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, p.z});
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  Placement before = Current();
  Place(v);
  Commit(before);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Vector2 ap = anchoredPosition();
  Placement before = Current();
  anchorMin_ = min;
  anchorMax_ = max;
  Place(ap);
  Commit(before);
}
void RectTransform::SetPivot(Vector2 v) {
  Vector2 ap = anchoredPosition();
  Placement before = Current();
  pivot_ = v;
  Place(ap);
  Commit(before);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  Placement before = Current();
  sizeDelta_ = v;
  Commit(before);
}

Vector2 RectTransform::offsetMin() const {
  Vector2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
  Vector2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  if (offset == Vector2{0, 0}) return;
  Vector2 ap = anchoredPosition();
  Placement before = Current();
  sizeDelta_ = sizeDelta_ - offset;
  Place({ap.x + offset.x * (1 - pivot_.x), ap.y + offset.y * (1 - pivot_.y)});
  Commit(before);
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  if (offset == Vector2{0, 0}) return;
  Vector2 ap = anchoredPosition();
  Placement before = Current();
  sizeDelta_ = sizeDelta_ + offset;
  Place({ap.x + offset.x * pivot_.x, ap.y + offset.y * pivot_.y});
  Commit(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Rect pr = parentRect();
  float parentSize = a == 0 ? pr.width : pr.height;
  Sync();
  Placement before = Current();
  At(sizeDelta_, a) = size - parentSize * (At(anchorMax_, a) - At(anchorMin_, a));
  Commit(before);
}

void RectTransform::SetSize(Vector2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  Vector2 ap = anchoredPosition();
  Placement before = Current();
  float anchor = end ? 1.0f : 0.0f;
  At(anchorMin_, axis) = anchor;
  At(anchorMax_, axis) = anchor;
  At(sizeDelta_, axis) = size;
  At(ap, axis) = end ? -inset - size * (1 - At(pivot_, axis)) : inset + size * At(pivot_, axis);
  Place(ap);
  Commit(before);
}

void RectTransform::StretchToParent() {
  Sync();
  Placement before = Current();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  Place({0, 0});  // no offset: the edges lie on the parent's
  Commit(before);
}

// Corners run lower left, upper left, upper right, lower right.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Ancestors may not have followed a parent change yet; bring the chain up to date.
  std::vector<const RectTransform*> chain;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[i];
}

// The upright box around the four corners, so a rotated rectangle yields a box larger than itself.
Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::CanvasToLocalPoint(Vector2 canvasPoint) const {
  (void)GetWorldCorners();  // brings the chain's positions up to date
  Vector3 local = transform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
  return {local.x, local.y};
}

// Tested in local space, so a rotated rectangle is matched by its true shape and not by its
// bounding box.
bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  return rect().Contains(CanvasToLocalPoint(canvasPoint));
}

}  // namespace Engine
