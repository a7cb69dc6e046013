/*
 * Answers what size an object asks for on an axis by weighing its enabled layout elements, and its
 * label or image, against each other. The public getters pass a kind of size and a fallback of 0
 * to one shared search.
 */
#include "engine/ui/LayoutUtility.h"

#include <limits>

#include "engine/ui/LayoutGraphicSizes.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::LayoutUtility {

namespace {
enum class Kind { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Kind kind, int axis) {
  switch (kind) {
    case Kind::Min: return axis == 0 ? e.minWidth() : e.minHeight();
    case Kind::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Kind::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
  }
  return -1;
}

float Property(const GameObject& o, Kind kind, int axis, float fallback) {
  int best = std::numeric_limits<int>::min();
  float value = fallback;
  // Negative values are dropped before they can raise the priority. Offers of 50 at priority 1, -1
  // at priority 2 and 80 at priority 0 therefore give 50. Equal priorities keep the larger value,
  // so a label competes with a layout group, also at 0, by size.
  auto consider = [&](int priority, float v) {
    if (priority < best || v < 0) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  };
  for (const auto& c : o.components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !c->isActiveAndEnabled()) continue;
    consider(e->layoutPriority(), Read(*e, kind, axis));
  }
  // Labels and images speak for themselves at the lowest priority: their preferred size (a
  // minimum of 0 and no say in sharing out spare room, which the fallbacks already give).
  if (kind == Kind::Preferred)
    if (auto v = GraphicPreferredSize(o, axis)) consider(0, *v);
  return value;
}
}  // namespace

float GetMinSize(const GameObject& o, int axis) { return Property(o, Kind::Min, axis, 0); }
float GetPreferredSize(const GameObject& o, int axis) {
  // The two searches can be decided by different components, so the preferred result may come out
  // below the minimum and is raised to it.
  return std::max(Property(o, Kind::Min, axis, 0), Property(o, Kind::Preferred, axis, 0));
}
float GetFlexibleSize(const GameObject& o, int axis) { return Property(o, Kind::Flexible, axis, 0); }

bool IgnoresLayout(const GameObject& o) {
  for (const auto& c : o.components()) {
    auto* i = dynamic_cast<ILayoutIgnorer*>(c.get());
    if (i && c->isActiveAndEnabled() && i->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace Engine::LayoutUtility
