#pragma once
// Base of the layout groups: places the object's active children (those with a rect
// transform that do not ignore layout) inside its rectangle less the padding, and reports the
// sizes the children add up to, so a parent group or a content size fitter can use them.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class RectTransform;

// Where children sit when they do not fill the group: nine positions.
enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p);
  ChildAlignment childAlignment() const { return childAlignment_; }
  void SetChildAlignment(ChildAlignment a);

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int layoutPriority() const override { return 0; }

  void CalculateLayoutInputHorizontal() override;
  void SetLayoutDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  RectTransform& rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where the block of children starts along an axis, given the space they need.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
  float totalMinSize(int axis) const { return totalMin_[axis]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

 private:
  RectOffset padding_;
  ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;
  std::vector<RectTransform*> rectChildren_;  // valid during one layout pass
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Children one after another along an axis, each at its preferred size (or stretched by
// flexible sizes when the group controls their size and there is room).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  // Whether the group sets the children's sizes (from their layout sizes) or only places them.
  bool childControlWidth = true;
  bool childControlHeight = true;
  // Whether children share out the spare room (as if their flexible size were at least 1).
  // Off by default: children keep their preferred sizes. A list whose rows should span its
  // width turns childForceExpandWidth on (or gives the rows a flexible width).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  // Whether the order is reversed (last child first).
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace Engine
