/*
 * Stores the sizes an object asks for and has the layout rebuilt when one of them really changes.
 * The setters pass through Assign, which ignores an equal value and otherwise stores it before
 * calling SetDirty.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {
// SetDirty is private, so the setters hand it over as a member pointer that this free function
// could not name itself.
template <class T>
void Assign(T& field, T value, LayoutElement& self, void (LayoutElement::*dirty)()) {
  if (field == value) return;
  field = value;
  (self.*dirty)();
}
}  // namespace

// A change made while disabled is still stored; OnEnable marks the layout later.
void LayoutElement::SetDirty() {
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

void LayoutElement::SetIgnoreLayout(bool v) { Assign(ignoreLayout_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetMinWidth(float v) { Assign(minWidth_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetPreferredWidth(float v) { Assign(preferredWidth_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetFlexibleWidth(float v) { Assign(flexibleWidth_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetMinHeight(float v) { Assign(minHeight_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetPreferredHeight(float v) { Assign(preferredHeight_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetFlexibleHeight(float v) { Assign(flexibleHeight_, v, *this, &LayoutElement::SetDirty); }
void LayoutElement::SetLayoutPriority(int v) { Assign(layoutPriority_, v, *this, &LayoutElement::SetDirty); }

void LayoutElement::OnEnable() { SetDirty(); }
// Marks directly, because SetDirty would do nothing if the element already counts as disabled
// here.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

}  // namespace Engine
