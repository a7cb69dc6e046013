#pragma once
// What the window draws of the world by itself: the mapping from canvas units to renderer
// pixels, and the world sprites. The user interface's canvas queue uses the same pieces and
// interleaves its canvases with the sprites; without it the window draws the sprites alone.
#include <algorithm>
#include <cmath>

#include <SDL2/SDL_render.h>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Engine {

class App;
class DrawBatch;
class SpriteRenderer;
struct RenderStats;

// Canvas units to renderer pixels (letterboxed, y down).
struct PixelMap {
  float scale, ox, oy, height;
  static PixelMap Current() {
    Vector2Int px = Screen::pixelSize();
    Letterbox box = Letterbox::Fit({Screen::ReferenceWidth, Screen::ReferenceHeight},
                                   {static_cast<float>(px.x), static_cast<float>(px.y)});
    return {box.scale, box.viewport.x, box.viewport.y, static_cast<float>(px.y)};
  }
  SDL_FPoint operator()(float x, float y) const { return {ox + x * scale, height - (oy + y * scale)}; }
  SDL_Rect Clip(Rect r) const {
    float x0 = ox + r.xMin() * scale, x1 = ox + r.xMax() * scale;
    float y0 = height - (oy + r.yMax() * scale), y1 = height - (oy + r.yMin() * scale);
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, std::max(0, static_cast<int>(std::ceil(x1)) - ix), std::max(0, static_cast<int>(std::ceil(y1)) - iy)};
  }
};

// A 2D affine map from a graphic's local space to canvas units.
struct Affine {
  Vector2 o, ax, ay;
  Vector2 operator()(float x, float y) const { return {o.x + ax.x * x + ay.x * y, o.y + ax.y * x + ay.y * y}; }
  static Affine Of(const Transform& t, const Camera* worldCamera) {
    Vector3 o = t.TransformPoint({0, 0, 0}), x = t.TransformPoint({1, 0, 0}), y = t.TransformPoint({0, 1, 0});
    if (worldCamera) {
      Vector2 co = worldCamera->WorldToCanvasPoint(o), cx = worldCamera->WorldToCanvasPoint(x),
              cy = worldCamera->WorldToCanvasPoint(y);
      return {co, cx - co, cy - co};
    }
    return {o.xy(), (x - o).xy(), (y - o).xy()};
  }
  float scale() const { return std::sqrt(std::abs(ax.x * ay.y - ax.y * ay.x)); }
};

inline SDL_Color Tint(Color32 c, const Color& m) {
  auto q = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {q(c.r / 255.0f * m.r), q(c.g / 255.0f * m.g), q(c.b / 255.0f * m.b), q(c.a / 255.0f * m.a)};
}

void DrawSprite(SpriteRenderer& s, const Camera* camera, const PixelMap& map, SDL_Renderer* renderer, DrawBatch& batch,
                const SDL_Rect& viewport);

// The window's drawer when no user interface has joined: the world sprites of the loaded
// scenes through the main camera, by sorting layer, sort order, then hierarchy.
void DrawWorldSprites(App& app, SDL_Renderer* renderer, DrawBatch& batch, RenderStats& stats);

}  // namespace Engine
