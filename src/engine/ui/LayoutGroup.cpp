/*
 * Gathers the active children of a layout object, adds up the sizes they ask for along each axis
 * and then places them in a row or column. Each axis takes two steps: a Calculate call stores
 * minimum, preferred and flexible totals, padding included, and a later SetLayout call divides the
 * rectangle using those stored totals. The totals must therefore be current for an axis before its
 * children are placed. Setting changes only mark the layout as dirty, and LayoutRebuilder runs the
 * steps later, widths before heights.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
float SizeDelta(const RectTransform& r, int axis) { return axis == 0 ? r.sizeDelta().x : r.sizeDelta().y; }
float RectSize(const RectTransform& r, int axis) { return axis == 0 ? r.rect().width : r.rect().height; }
}  // namespace

// --- LayoutGroup ----------------------------------------------------------------------------

void LayoutGroup::SetPadding(RectOffset p) {
  if (padding_ == p) return;
  padding_ = p;
  SetLayoutDirty();
}

void LayoutGroup::SetChildAlignment(ChildAlignment a) {
  if (childAlignment_ == a) return;
  childAlignment_ = a;
  SetLayoutDirty();
}

// A group that is inactive or disabled queues nothing here; OnEnable marks the layout once it
// comes back, so settings changed in between still take effect.
void LayoutGroup::SetLayoutDirty() {
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

void LayoutGroup::OnEnable() {
  LayoutRebuilder::Register(this);
  SetLayoutDirty();
}

// The rebuilder's list holds bare pointers, so an entry must not outlive its component.
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

// Adds a rect transform if the object has none, so even this const call can change the object.
RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

// Refills the child list from scratch, in sibling order. The pointers are not owning, which is why
// the subclasses call this again before each step rather than rely on an older list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : gameObject().children()) {
    if (!child->activeInHierarchy()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt || LayoutUtility::IgnoresLayout(*child)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// Relies on the enumerators running row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 gives
// 1.0 horizontally (right), and 5 / 3 = 1 gives 0.5 vertically (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// With a width of 100, padding of 10 on both sides and 40 required, the surplus is 40, so centred
// children start at 10 + 20 = 30. Content that is too large makes the surplus negative, and centre
// or end alignment then starts before the padding edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = RectSize(rectTransform(), axis);
  float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Position only: the size delta is passed back as the size, since the call below brings both
// anchors of this axis together on one edge, where the two are the same.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  SetChildAlongAxis(child, axis, pos, SizeDelta(child, axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // Horizontal positions count from the left edge, vertical ones from the top, as lists read.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// --- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  if (spacing_ == s) return;
  spacing_ = s;
  SetLayoutDirty();
}

// A child whose size is not controlled reports its size delta as both minimum and preferred.
// Forced expansion still applies to it, but only its cell grows; the child is moved within that
// cell.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!control) {
    min = SizeDelta(child, axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child.gameObject(), axis);
    preferred = LayoutUtility::GetPreferredSize(child.gameObject(), axis);
    flexible = LayoutUtility::GetFlexibleSize(child.gameObject(), axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const RectOffset& pad = padding();
  float combinedPadding = axis == 0 ? pad.horizontal() : pad.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the stacking direction: widths in a vertical group, heights in
  // a horizontal one. Across it the largest child decides the totals, along it the children add
  // up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a spacing after every child, but n children have only n - 1 gaps. The check for
  // children keeps an empty group at its bare padding.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectOffset& pad = padding();
  float size = RectSize(rectTransform(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  // A copy, so that reversing it leaves the group's own list in sibling order.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    float inner = size - (axis == 0 ? pad.horizontal() : pad.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner space, another stops at its preferred size, and neither
      // goes below its minimum. With inner 80, minimum 20 and preferred 50 the result is 50, or 80
      // if flexible. The inner std::max calls keep the upper bound from falling under the lower
      // one, which std::clamp requires.
      float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - SizeDelta(*child, axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? pad.left : pad.top;
  float itemFlexibleMultiplier = 0;
  // Spare room goes either to alignment or to the children. Without flexible sizes the whole block
  // is shifted, its padding taken off first because GetStartOffset adds it again. Otherwise each
  // flexible unit gets an equal share: a surplus of 60 over a total of 2 gives 30 per unit.
  float surplus = size - totalPreferredSize(axis);
  if (surplus > 0) {
    if (totalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, totalPreferredSize(axis) - (axis == 0 ? pad.horizontal() : pad.vertical()));
    else
      itemFlexibleMultiplier = surplus / totalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Below the preferred total, all children shrink towards their minimum by the same fraction.
  // With a size of 100 between totals of 60 and 140 the fraction is 0.5, so a child with minimum
  // 20 and preferred 60 gets 40. Equal totals are skipped to avoid dividing by zero.
  if (totalMinSize(axis) != totalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - SizeDelta(*child, axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child that is smaller
    // or larger than its cell does not shift the ones after it.
    pos += childSize + spacing_;
  }
}

// --- Horizontal / Vertical --------------------------------------------------------------------

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The qualified call reaches the base version, which only collects children; an unqualified one
  // would call this override again without end.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
  // Despite its name the base call belongs in the vertical step too: it refreshes the child list
  // and leaves the horizontal totals alone.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetChildrenAlongAxis(1, true);
}

}  // namespace Engine
