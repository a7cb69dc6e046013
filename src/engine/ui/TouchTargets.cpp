#include "engine/ui/TouchTargets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TouchTargetsInternal.h"

namespace Engine::TouchTargets {

namespace {

bool smallScreen = false;

bool Takes(const Graphic& g) {
  return g.raycastTarget && g.isActiveAndEnabled() && CanvasGroup::BlocksRaycasts(g.gameObject());
}

bool OnScreenCanvas(const Graphic& g) {
  Canvas* c = g.canvas();
  return c && c->rootCanvas()->renderMode != RenderMode::WorldSpace;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One axis of a region: at least size long round [low, high], moved (not cut) to stay on
// [0, limit].
void Grow(float low, float high, float size, float limit, float& outLow, float& outHigh) {
  outLow = low, outHigh = high;
  if (high - low >= size) return;
  const float grow = (size - (high - low)) / 2;
  outLow = low - grow, outHigh = high + grow;
  if (outLow < 0) outHigh = std::min(limit, outHigh - outLow), outLow = 0;
  if (outHigh > limit) outLow = std::max(0.0f, outLow - (outHigh - limit)), outHigh = limit;
  // Never smaller than the control itself, whatever the edges.
  outLow = std::min(outLow, low), outHigh = std::max(outHigh, high);
}

}  // namespace

bool SmallTouchScreen() { return smallScreen; }
void SetSmallTouchScreen(bool small) { smallScreen = small; }
float MinimumSize() { return smallScreen ? FingerSize : 0; }

int FrontGraphicAt(const std::vector<Graphic*>& graphics, Vector2 point) {
  for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
    Graphic* g = graphics[static_cast<std::size_t>(i)];
    if (g && Takes(*g) && g->Raycast(point)) return i;
  }
  return -1;
}

std::vector<Region> Regions(const std::vector<Graphic*>& graphics) {
  // The controls with the graphics that take the pointer for them (a graphic's press goes to the
  // nearest control at or above it), in drawing order of their front-most graphic.
  std::vector<Region> found;
  std::unordered_map<Selectable*, std::size_t> index;
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    Graphic* g = graphics[i];
    if (!g || !Takes(*g) || !OnScreenCanvas(*g) || g->IsCulled()) continue;
    auto* control = g->gameObject().GetComponentInParent<Selectable>();
    if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
    auto* rect = control->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    auto [it, added] = index.try_emplace(control, found.size());
    if (added) {
      Region r;
      r.control = control;
      r.drawn = rect->worldRect();
      if (Rect clip; g->GetClipRect(clip)) {
        const Rect whole = r.drawn;
        r.drawn = Intersect(whole, clip);
        r.clipped = !(r.drawn == whole);
      }
      found.push_back(r);
    }
    Region& r = found[it->second];
    r.graphic = g, r.depth = static_cast<int>(i);
  }
  // Only those a tap can reach at their middle: not behind a window or a blocker in front.
  std::vector<Region> shown;
  for (const Region& r : found) {
    if (r.drawn.width <= 0 || r.drawn.height <= 0) continue;
    const int front = FrontGraphicAt(graphics, r.drawn.center());
    if (front >= 0 && front > r.depth) {
      const GameObject& over = graphics[static_cast<std::size_t>(front)]->gameObject();
      if (&over != &r.control->gameObject() && !over.IsChildOf(&r.control->gameObject())) continue;
    }
    shown.push_back(r);
  }
  // Grown to the minimum, then each pair of neighbours split at the middle of their gap along
  // the axis where they lie apart most. Controls drawn over one another (a catcher of clicks
  // under a row of buttons) are not neighbours: the drawing order decides between them.
  const float minimum = MinimumSize();
  for (Region& r : shown) {
    float x0, x1, y0, y1;
    Grow(r.drawn.xMin(), r.drawn.xMax(), minimum, Screen::ReferenceWidth, x0, x1);
    Grow(r.drawn.yMin(), r.drawn.yMax(), minimum, Screen::ReferenceHeight, y0, y1);
    r.region = {x0, y0, x1 - x0, y1 - y0};
  }
  std::vector<Rect> grown;
  for (const Region& r : shown) grown.push_back(r.region);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Rect& mine = shown[i].region;
    const Rect& a = shown[i].drawn;
    for (std::size_t j = 0; j < shown.size(); ++j) {
      if (i == j) continue;
      const Rect& b = shown[j].drawn;
      const float gapX = std::max(b.xMin() - a.xMax(), a.xMin() - b.xMax());
      const float gapY = std::max(b.yMin() - a.yMax(), a.yMin() - b.yMax());
      if (gapX < 0 && gapY < 0) continue;  // drawn over one another
      const Rect meet = Intersect(grown[i], grown[j]);
      if (meet.width <= 0 || meet.height <= 0) continue;
      float x0 = mine.xMin(), x1 = mine.xMax(), y0 = mine.yMin(), y1 = mine.yMax();
      if (gapX >= gapY) {
        if (b.xMin() >= a.xMax()) x1 = std::min(x1, (a.xMax() + b.xMin()) / 2);
        else x0 = std::max(x0, (b.xMax() + a.xMin()) / 2);
      } else {
        if (b.yMin() >= a.yMax()) y1 = std::min(y1, (a.yMax() + b.yMin()) / 2);
        else y0 = std::max(y0, (b.yMax() + a.yMin()) / 2);
      }
      mine = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  return shown;
}

std::vector<Region> Regions() { return Regions(Canvas::AllGraphicsInDrawOrder()); }

}  // namespace Engine::TouchTargets
