#pragma once
// The rectangle of a user-interface object, placed relative to its parent's rectangle.
//
// Canvas space: canvas units, origin at the bottom left, y up; a root screen canvas spans
// 0..1920 × 0..1080 whatever the window's size. The object's Transform position is the
// position of its pivot, so moving the Transform (tweens do) moves the rectangle, and
// anchoredPosition reads the move back.
//
// anchoredPosition is the pivot's offset from the anchor reference point: the point of the
// parent's rectangle at anchorMin (when anchorMin == anchorMax), or between the two anchor
// points at the pivot's fraction when they differ. When the parent's rectangle changes size,
// the child keeps its anchoredPosition, as in the 2D engines this mimics.
#include <array>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // The rect transform of an object, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Edges relative to the anchors: offsetMin = lower-left corner - lower-left anchor point.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space, relative to the pivot (x, y is the lower-left corner).
  Rect rect() const;
  Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }

  // Size helpers, as layout code uses them.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vector2 size);  // both axes with the current anchors
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Stretch over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();

  // The four corners in world space (canvas units for screen canvases): bottom left, top left,
  // top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 out[4]) const;
  // The world-space bounding box of the corners (the rectangle itself when not rotated).
  Rect worldRect() const;

  // Point-inside tests. The canvas point is in canvas units, as pointer events carry it.
  bool ContainsLocalPoint(Vector2 local) const { return rect().Contains(local); }
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  bool ContainsScreenPoint(Vector2 canvasPoint) const { return ContainsCanvasPoint(canvasPoint); }
  Vector2 CanvasToLocalPoint(Vector2 canvasPoint) const;

  // The parent's rectangle (zero size when the parent has no rect transform).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Counts every change of position, size or placement; drawing caches compare it.
  unsigned version() const { return version_; }

  // Re-applies the placement after the parent's rectangle changed: keeps anchoredPosition.
  void Sync() const;

 private:
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 localPosition;
    bool operator==(const Placement&) const = default;
  };
  Placement Current() const;
  void Commit(const Placement& before);
  void Place(Vector2 anchoredPosition);
  Vector2 AnchorReference(Rect parent) const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchor reference last applied to the Transform; a different one now means the parent
  // moved its edges, and the Transform follows.
  mutable Vector2 appliedReference_{0, 0};
  mutable bool placed_ = false;
  mutable unsigned version_ = 0;
};

}  // namespace Engine
