/*
 * Reports the preferred size of the label on the same object, limited by a cap for each axis; the
 * setters change a cap and request a new layout.
 */
#include "orin/ui/LayoutMaxSize.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Orin {

namespace {

// A cap of 0 still limits: Capped(300, 200) gives 200, Capped(300, 0) gives 0 and Capped(300, -1)
// gives 300.
float Capped(float own, float cap) { return cap >= 0 ? std::min(own, cap) : own; }

}  // namespace

float LayoutMaxSize::preferredWidth() const {
  auto* label = gameObject().GetComponent<Engine::Label>();
  return Capped(label ? label->preferredWidth() : 0, maxWidth);
}

float LayoutMaxSize::preferredHeight() const {
  auto* label = gameObject().GetComponent<Engine::Label>();
  return Capped(label ? label->preferredHeight() : 0, maxHeight);
}

void LayoutMaxSize::SetPreferredWidth(float value) {
  maxWidth = value;
  Rebuild();
}

void LayoutMaxSize::SetPreferredHeight(float value) {
  maxHeight = value;
  Rebuild();
}

void LayoutMaxSize::Rebuild() {
  if (gameObject().activeInHierarchy()) Engine::LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

}  // namespace Orin
