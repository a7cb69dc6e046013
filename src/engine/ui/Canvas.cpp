/*
 * Keeps a list of enabled canvases, sorts those that draw on their own, and walks each one's
 * object tree to list its graphics with their clip and group alpha. OnEnable and OnDisable
 * maintain the list; CanvasesInDrawOrder filters and sorts it and writes renderOrder_, which
 * therefore reflects the latest call. The plain graphic lists are built from CollectDrawItems, so
 * they follow the same order and culling as its items. The rest converts points between screen,
 * canvas and world, and pins root screen canvases to the reference rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderQueue.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so registering does not depend on the
// initialization order of other globals.
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Disjoint rectangles give a zero size, not a negative one: x ranges 0..10 and 20..30 yield x0 =
// 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Touching edges count as overlap, so a zero-width rectangle inside the clip still passes. An
// empty clip needs its own test, which the walk makes first.
bool Overlaps(Rect a, Rect b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}
}  // namespace

void Canvas::Awake() {
  CanvasRenderQueue::JoinFrameLoop();
  RectTransform::Of(gameObject());
  // Fitting here gives code that reads the rectangle before the first draw the reference size
  // already.
  FitToScreen();
}
void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() {
  std::erase(Canvases(), this);
  renderOrder_ = -1;
}

bool Canvas::isRootCanvas() const {
  // Only active and enabled canvases above count, so disabling a parent canvas turns this one into
  // a root.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    for (auto* c : p->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The climb does not stop at the first match: each higher canvas replaces the previous one,
  // leaving the top-most.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    for (auto* c : p->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) root = c;
  return const_cast<Canvas*>(root);
}

Canvas* Canvas::sortingCanvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (auto* c : o->GetComponents<Canvas>()) {
      // Disabled canvases on the way up are skipped, but this one is considered even while
      // disabled, so it can still report its own sorting.
      if (!c->isActiveAndEnabled() && c != this) continue;
      if (c->isRootCanvas() || c->overrideSorting) return c;
    }
  return const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const { return Screen::canvasScale(); }

Camera* Canvas::drawingCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (auto* cam = worldCamera.Get()) return cam;
  return Camera::main();
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  if (renderMode == RenderMode::WorldSpace) {
    // Without a camera, a world canvas falls through to the plain screen conversion below.
    if (auto* cam = drawingCamera()) {
      Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
      return {w.x, w.y};
    }
  }
  return Screen::ScreenToCanvas(screen);
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 p) const {
  if (renderMode == RenderMode::WorldSpace) {
    if (auto* cam = drawingCamera()) {
      Vector3 s = cam->WorldToScreenPoint({p.x, p.y, 0});
      return {s.x, s.y};
    }
  }
  return Screen::CanvasToScreen(p);
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
  Vector2 c = ScreenToCanvasPoint(screen);
  // A camera canvas lies on the plane planeDistance in front of its camera; screen canvases
  // use canvas units as world units.
  if (renderMode == RenderMode::ScreenSpaceCamera) return {c.x, c.y, planeDistance};
  return {c.x, c.y, transform().position().z};
}

void Canvas::FitToScreen() {
  // World canvases keep their own placement, and nested ones are laid out by their parents.
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto& rt = RectTransform::Of(gameObject());
  // With a centred pivot, the position must be half the size for the rectangle to start at 0: 1920
  // / 2 - 0.5 × 1920 = 0. Comparing first means a canvas already in place gets no setter calls
  // each frame.
  if (rt.sizeDelta() != Vector2{Screen::ReferenceWidth, Screen::ReferenceHeight} || rt.pivot() != Vector2{0.5f, 0.5f} ||
      rt.anchoredPosition() != Vector2{Screen::ReferenceWidth / 2, Screen::ReferenceHeight / 2}) {
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({Screen::ReferenceWidth, Screen::ReferenceHeight});
    rt.SetAnchoredPosition({Screen::ReferenceWidth / 2, Screen::ReferenceHeight / 2});
  }
  // Any scale or rotation would break the rule that world positions below the canvas equal canvas
  // units.
  if (transform().localScale() != Vector3::one()) transform().SetLocalScale(Vector3::one());
  if (transform().localRotation() != 0) transform().SetLocalRotation(0);
}

void Canvas::CollectDrawItems(std::vector<CanvasDrawItem>& out) const {
  struct Walker {
    const Canvas* self;
    std::vector<CanvasDrawItem>& out;
    // Clip and alpha are passed by value, so what an object changes reaches its own graphics and
    // its children but not its siblings.
    void Visit(const GameObject& o, bool clipped, Rect clip, float alpha) {
      if (!o.activeInHierarchy()) return;
      // The starting object is exempt, otherwise an overriding nested canvas would skip itself
      // when its own turn comes.
      if (&o != &self->gameObject()) {
        for (auto* c : o.GetComponents<Canvas>())
          if (c->isActiveAndEnabled() && c->overrideSorting) return;  // drawn in its own place
      }
      // Groups and masks are applied before the object's graphics are gathered, so they affect
      // those graphics whatever the component order.
      for (auto& comp : o.components()) {
        if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->enabled()) {
          // A parent alpha of 0.5 and a group alpha of 0.8 give 0.4; with ignoreParentGroups the
          // result is 0.8.
          alpha = g->ignoreParentGroups ? g->alpha() : alpha * g->alpha();
        } else if (auto* m = dynamic_cast<RectMask2D*>(comp.get()); m && m->isActiveAndEnabled()) {
          Rect r = m->canvasRect();
          clip = clipped ? Intersect(clip, r) : r;
          clipped = true;
        }
      }
      // Gathered first: measuring a graphic may add its rect transform to this very list.
      Graphic* found[8];
      // The fixed array takes up to eight graphics per object, in component order.
      int count = 0;
      for (auto& comp : o.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled() && count < 8) found[count++] = g;
      for (int k = 0; k < count; ++k) {
        Graphic* g = found[k];
        if (clipped) {
          if (clip.width <= 0 || clip.height <= 0) continue;
          // Only this graphic is dropped. The children are still visited, because they may lie
          // inside the clip when their parent does not.
          if (!Overlaps(clip, RectTransform::Of(g->gameObject()).worldRect())) continue;
        }
        out.push_back({g, clipped, clip, alpha});
      }
      // Children come after their parent's own graphics and in sibling order, which puts later
      // siblings on top.
      for (auto& child : o.children()) Visit(*child, clipped, clip, alpha);
    }
  };
  // Groups and masks above the canvas (a nested canvas inside a faded window) count too.
  bool clipped = false;
  Rect clip{};
  float alpha = 1;
  std::vector<const GameObject*> above;
  // The parents are collected bottom up and then read in reverse, because alpha and clip must
  // build from the top: a group that ignores its parents replaces what was gathered above it.
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) above.push_back(p);
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    for (auto& comp : (*it)->components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->enabled()) {
        alpha = g->ignoreParentGroups ? g->alpha() : alpha * g->alpha();
      } else if (auto* m = dynamic_cast<RectMask2D*>(comp.get()); m && m->isActiveAndEnabled()) {
        Rect r = m->canvasRect();
        clip = clipped ? Intersect(clip, r) : r;
        clipped = true;
      }
    }
  }
  Walker{this, out}.Visit(gameObject(), clipped, clip, alpha);
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<CanvasDrawItem> items;
  CollectDrawItems(items);
  std::vector<Graphic*> out;
  out.reserve(items.size());
  for (auto& i : items) out.push_back(i.graphic);
  return out;
}

std::vector<Canvas*> Canvas::CanvasesInDrawOrder() {
  std::vector<Canvas*> list;
  // Nested canvases without overrideSorting are left out, since their graphics are already met in
  // the walk of the canvas above.
  for (auto* c : Canvases())
    if (c->isActiveAndEnabled() && (c->overrideSorting || c->isRootCanvas())) list.push_back(c);
  // Back to front: world and camera canvases by camera depth, overlays last (on top of
  // everything); then sorting layer, sort order, and the order of creation.
  auto key = [](const Canvas* c) {
    // An overriding nested canvas takes its render mode and camera depth from its root, but its
    // layer and order from itself. It can therefore move among canvases of the same mode and
    // depth, yet never rise from a camera canvas above an overlay.
    const Canvas* s = c->isRootCanvas() ? c : c->rootCanvas();
    int modeRank = s->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    float depth = 0;
    if (modeRank == 0)
      if (auto* cam = s->drawingCamera()) depth = cam->depth;
    return std::tuple(modeRank, depth, c->sortingLayerValue(), c->sortingOrder, c->GetInstanceID());
  };
  std::stable_sort(list.begin(), list.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
  // Only canvases in this list get a new position; OnDisable resets the others to -1 as they are
  // switched off.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->renderOrder_ = static_cast<int>(i);
  return list;
}

std::vector<Graphic*> Canvas::AllGraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (auto* c : CanvasesInDrawOrder()) {
    auto g = c->GraphicsInDrawOrder();
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

}  // namespace Engine
