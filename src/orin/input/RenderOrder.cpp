#include "orin/input/RenderOrder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Orin {

namespace {
int Sign(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }
}  // namespace

RenderOrder::RenderOrder(const Engine::Canvas* canvas, const Engine::GameObject* object, std::int32_t orderInObject)
    : canvas_(canvas), orderInObject_(orderInObject) {
  // Each level divides the interval of its parent among the children, so the canvas's own
  // children weigh most and a later sibling outranks everything below an earlier one.
  const Engine::GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
  double position = 0;
  for (const Engine::GameObject* o = object; o && o != stop; o = o->parent()) {
    const Engine::GameObject* parent = o->parent();
    if (!parent) break;  // above every canvas: keep what we have
    position = (position + o->transform().GetSiblingIndex() + 1) / (parent->childCount() + 1);
  }
  hierarchyPosition_ = position;
}

int RenderOrder::CompareCanvas(const Engine::Canvas* x, const Engine::Canvas* y) {
  if (x == y) return 0;
  if (!x || !y) return x ? 1 : -1;
  using Engine::RenderMode;
  const bool xOverlay = x->renderMode == RenderMode::ScreenSpaceOverlay;
  const bool yOverlay = y->renderMode == RenderMode::ScreenSpaceOverlay;
  if (x->renderMode != y->renderMode) {
    if (xOverlay) return 1;
    if (yOverlay) return -1;
  }
  if (xOverlay) {
    // Overlays draw by sorting layer, then sort order: the same key the canvases draw by.
    if (int c = Sign(x->sortingLayerValue() - y->sortingLayerValue())) return c;
    if (int c = Sign(x->sortingOrder - y->sortingOrder)) return c;
  } else if (x->renderMode == RenderMode::ScreenSpaceCamera) {
    const Engine::Camera* cx = x->drawingCamera();
    const Engine::Camera* cy = y->drawingCamera();
    if (cx && cy && cx != cy) {
      if (int c = Sign(cx->depth - cy->depth)) return c;
    } else if (cx == cy) {
      if (int c = Sign(x->sortingLayerValue() - y->sortingLayerValue())) return c;
      if (int c = Sign(x->sortingOrder - y->sortingOrder)) return c;
    }
  }
  return Sign(x->GetInstanceID() - y->GetInstanceID());
}

int RenderOrder::Compare(const RenderOrder& x, const RenderOrder& y) {
  if (x.canvas_ != y.canvas_)
    if (int c = CompareCanvas(x.canvas_, y.canvas_)) return c;
  if (int c = Sign(x.hierarchyPosition_ - y.hierarchyPosition_)) return c;
  return Sign(static_cast<double>(x.orderInObject_) - y.orderInObject_);
}

}  // namespace Orin
