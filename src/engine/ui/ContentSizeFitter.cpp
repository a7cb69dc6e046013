/*
 * Registers with LayoutRebuilder while enabled and, one axis at a time, sets the object's own size
 * to the minimum or preferred size that LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // Returns before a size is read or written, so this axis keeps its present size.
  if (mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                        : LayoutUtility::GetPreferredSize(gameObject(), axis);
  RectTransform::Of(gameObject())
      .SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine
