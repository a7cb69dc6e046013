// The event system's view of the screen: which graphic is under a point, and where SDL's
// window coordinates fall on the canvas.
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

RaycastResult EventSystem::Raycast(Vector2 position) const {
  // Front to back: the last graphic drawn is the one on top.
  auto graphics = Canvas::AllGraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!CanvasGroup::BlocksRaycasts(g->gameObject())) continue;
    if (!g->Raycast(position)) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(&g->gameObject());
    r.graphic = Ref<Graphic>(g);
    r.canvas = Ref<Canvas>(g->canvas());
    r.position = position;
    return r;
  }
  return {};
}

}  // namespace Engine
