/*
 * Base of things drawn on a canvas: keeps a mesh, a tint that can fade, and the tests for clipping
 * and pointer hits. A change of color_ marks the mesh dirty, and mesh() rebuilds it when next
 * asked, through OnPopulateMesh and then the object's mesh effects. The renderer colour is kept
 * apart from the mesh, so fades only request redraws. Clipping is worked out on demand from the
 * masks up the parent chain and serves both culling and raycasts.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Time.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Without a running app there is no clock to read, and 0 is used for it.
double Now(bool realtime) {
  if (!App::TryCurrent()) return 0;
  return realtime ? Time::realtimeSinceStartup() : Time::time();
}
}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

RectTransform& Graphic::rectTransform() const {
  // The cached reference is looked up again if its target is gone.
  if (auto* rt = rectTransform_.Get()) return *rt;
  RectTransform& rt = RectTransform::Of(gameObject());
  rectTransform_ = Ref<RectTransform>(&rt);
  return rt;
}

// The nearest enabled canvas on the object or its parents; disabled ones are passed over, and the
// result is nullptr if none is found.
Canvas* Graphic::canvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (auto* c : o->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Color Graphic::rendererColor() const {
  if (!fading_) return rendererBase_;
  // A fade of alpha from 1 to 0 over 0.5 seconds that began at 10.0 has t = 0.4 at 10.2, so alpha
  // is 0.6.
  float t = fade_.duration > 0 ? static_cast<float>((Now(fade_.realtime) - fade_.start) / fade_.duration) : 1.0f;
  if (t < 1) Redraw::Request();  // the fade is read from the clock: the next frame shows more of it
  return Color::Lerp(fade_.from, fade_.to, t);
}

void Graphic::SetRendererColor(Color c) {
  // During a fade rendererBase_ already holds the target, so setting that same colour must still
  // redraw: the screen shows a colour in between.
  if (fading_ || c != rendererBase_) Redraw::Request();
  fading_ = false;
  rendererBase_ = c;
}

void Graphic::SetAlpha(float a) {
  // Starts from the colour shown now, so a running fade stops there and only alpha jumps.
  Color c = rendererColor();
  c.a = a;
  SetRendererColor(c);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  // Starting from the colour on screen lets a new fade replace a running one without a jump.
  // Channels left out stay at their current value.
  Color from = rendererColor();
  if (!useRGB && !useAlpha) return;
  Color to{useRGB ? target.r : from.r, useRGB ? target.g : from.g, useRGB ? target.b : from.b,
           useAlpha ? target.a : from.a};
  if (duration <= 0 || from == to) {
    SetRendererColor(to);
    return;
  }
  // The fade is read from the clock whenever the colour is needed, so it needs no update of
  // its own and ends exactly at the target.
  rendererBase_ = to;
  fade_ = {from, to, Now(ignoreTimeScale), duration, ignoreTimeScale, useAlpha, useRGB};
  fading_ = true;
  Redraw::Request();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::drawColor() const {
  Color c = rendererColor();
  // Multiplied, not replaced: a renderer alpha of 0.5 in a group at 0.5 draws at 0.25. color_ is
  // absent because the default mesh carries it in its vertices.
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

void Graphic::SetVerticesDirty() {
  dirty_ = true;
  Redraw::Request();
}

const VertexHelper& Graphic::mesh() {
  // Comparing rects catches a resize that nobody reported through SetVerticesDirty.
  if (dirty_ || rectTransform().rect() != builtRect_) Rebuild();
  return mesh_;
}

void Graphic::Rebuild() {
  // Taken before the mesh is filled, so a rect that changes meanwhile differs from it and causes
  // another rebuild.
  builtRect_ = rectTransform().rect();
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  dirty_ = false;
  // Effects may mark us dirty while they run (an effect that wants the next frame too); that
  // request stands for the next rebuild.
  for (auto* effect : gameObject().GetComponents<BaseMeshEffect>()) effect->ModifyMesh(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  Color32 c = Color32::From(color_);
  // Corners run bottom left, top left, top right, bottom right, each with its matching texture
  // coordinate.
  UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0}, c, {0, 0}},
                      {{r.xMin(), r.yMax(), 0}, c, {0, 1}},
                      {{r.xMax(), r.yMax(), 0}, c, {1, 1}},
                      {{r.xMax(), r.yMin(), 0}, c, {1, 0}}};
  vh.AddUIVertexQuad(quad);
}

void Graphic::Awake() { (void)rectTransform(); }
void Graphic::OnEnable() { SetVerticesDirty(); }
void Graphic::OnDisable() {
  depth_ = -1;
  Redraw::Request();
}

// Intersects the enabled masks on the object and its parents. Spans 0 to 100 and 60 to 160 leave
// 60 to 100; spans 0 to 100 and 150 to 200 give a width of 0, not -50. Without a mask it returns
// false and leaves clip untouched.
bool Graphic::GetClipRect(Rect& clip) const {
  bool clipped = false;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (auto* m : o->GetComponents<RectMask2D>()) {
      if (!m->isActiveAndEnabled()) continue;
      Rect r = m->canvasRect();
      if (!clipped) {
        clip = r;
        clipped = true;
      } else {
        float x0 = std::max(clip.xMin(), r.xMin()), y0 = std::max(clip.yMin(), r.yMin());
        float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
    }
  }
  return clipped;
}

bool Graphic::IsCulled() const {
  Rect clip;
  if (!GetClipRect(clip)) return false;
  Rect r = rectTransform().worldRect();
  // An empty clip hides everything. The comparisons are strict, so a graphic that merely touches
  // the clip's edge is not culled.
  return clip.width <= 0 || clip.height <= 0 || r.xMin() > clip.xMax() || r.xMax() < clip.xMin() ||
         r.yMin() > clip.yMax() || r.yMax() < clip.yMin();
}

bool Graphic::Raycast(Vector2 canvasPoint) const {
  if (!isActiveAndEnabled()) return false;
  Vector2 p = canvasPoint;
  // A world canvas's units are world units: take the point through its camera.
  if (Canvas* c = canvas(); c && c->rootCanvas()->renderMode == RenderMode::WorldSpace) {
    if (Camera* cam = c->rootCanvas()->drawingCamera()) {
      Vector3 w = cam->CanvasToWorldPoint(canvasPoint, 0);
      p = {w.x, w.y};
    }
  }
  Rect clip;
  // A point outside the masks misses even where the graphic's own rectangle contains it, so parts
  // that are clipped away take no pointer.
  if (GetClipRect(clip) && !clip.Contains(p)) return false;
  return rectTransform().ContainsCanvasPoint(p);
}

}  // namespace Engine
