// The event system's view of the screen: which graphic is under a point, and where SDL's
// window coordinates fall on the canvas.
#include "engine/render/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TouchTargetsInternal.h"

namespace Engine {

RaycastResult EventSystem::Raycast(Vector2 position) const {
  // Front to back: the last graphic drawn is the one on top.
  const auto graphics = Canvas::AllGraphicsInDrawOrder();
  const int front = TouchTargets::FrontGraphicAt(graphics, position);
  Graphic* hit = front >= 0 ? graphics[static_cast<std::size_t>(front)] : nullptr;
  // On a small touch screen, a point in a control's tap region reaches the control unless
  // something drawn in front of it is there (the control itself, or its window, is not). Of
  // two such controls the one drawn in front wins: a button over a catcher of clicks.
  if (TouchTargets::MinimumSize() > 0) {
    // Whether the graphic on top at the point is the control's own (it or one of its children).
    auto hitsOwn = [hit](const TouchTargets::Region& r) {
      const GameObject& control = r.control->gameObject();
      return hit && (&hit->gameObject() == &control || hit->gameObject().IsChildOf(&control));
    };
    const TouchTargets::Region* nearest = nullptr;
    const auto regions = TouchTargets::Regions(graphics);
    for (const auto& r : regions) {
      if (!r.region.Contains(position) || (nearest && nearest->depth > r.depth)) continue;
      if (hit && !hitsOwn(r) && front > r.depth) continue;
      nearest = &r;
    }
    // Where the control is hit where it is drawn, its own graphic there takes the pointer.
    if (nearest && !hitsOwn(*nearest)) hit = nearest->graphic;
  }
  if (!hit) return {};
  RaycastResult r;
  r.gameObject = Ref<GameObject>(&hit->gameObject());
  r.graphic = Ref<Graphic>(hit);
  r.canvas = Ref<Canvas>(hit->canvas());
  r.position = position;
  return r;
}

}  // namespace Engine
