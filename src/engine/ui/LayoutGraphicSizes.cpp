/*
 * Finds the preferred size of the first enabled label or image on an object, and remembers results
 * for as long as a GraphicSizeMemo exists.
 */
#include "engine/ui/LayoutGraphicSizes.h"

#include <map>
#include <tuple>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
using Key = std::tuple<const Graphic*, int, float, float>;
int memoDepth = 0;
std::map<Key, float>& Memo() {
  static std::map<Key, float> memo;
  return memo;
}
}  // namespace

GraphicSizeMemo::GraphicSizeMemo() { ++memoDepth; }
GraphicSizeMemo::~GraphicSizeMemo() {
  // Memos can be nested, and only the last one to go clears the map. The key holds a raw pointer
  // and no text or font, so entries must not outlive one layout run.
  if (--memoDepth == 0) Memo().clear();
}

std::optional<float> GraphicPreferredSize(const GameObject& object, int axis) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    auto* label = dynamic_cast<Label*>(c.get());
    auto* image = label ? nullptr : dynamic_cast<Image*>(c.get());
    if (!label && !image) continue;
    Graphic* g = label ? static_cast<Graphic*>(label) : image;
    Vector2 size = g->rectTransform().size();  // a wrapped label's height depends on its width
    Key key{g, axis, size.x, size.y};
    if (memoDepth > 0)
      if (auto it = Memo().find(key); it != Memo().end()) return it->second;
    float v = label ? (axis == 0 ? label->preferredWidth() : label->preferredHeight())
                    : (axis == 0 ? image->preferredWidth() : image->preferredHeight());
    if (memoDepth > 0) Memo()[key] = v;
    return v;
  }
  // No value means there is nothing to measure, unlike the 0 that an image without a sprite
  // reports.
  return std::nullopt;
}

}  // namespace Engine
