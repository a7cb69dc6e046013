/*
 * Draws the sprites of the loaded scenes as textured quads. DrawWorldSprites walks each scene's
 * hierarchy into a list, sorts it, and passes the entries to DrawSprite, which maps local corners
 * to canvas units and then to renderer pixels before adding them to the batch. The pixel map and
 * viewport are computed once and shared by the whole pass.
 */
#include "engine/render/WorldDrawing.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace Engine {

void DrawSprite(SpriteRenderer& s, const Camera* camera, const PixelMap& map, SDL_Renderer* renderer, DrawBatch& batch,
                const SDL_Rect& viewport) {
  if (!s.sprite) return;
  Affine affine = Affine::Of(s.transform(), camera);
  Rect b = s.localBounds();
  // Pixels per local unit, from the area the transform spans: axes (2, 0) and (0, 2) give scale 2,
  // and a map scale of 1.5 makes it 3, so a 2 x 1 sprite asks for a 6 x 3 texture.
  float ppu = affine.scale() * map.scale;
  auto texture = s.sprite->TextureFor({b.width * ppu, b.height * ppu});
  SDL_Texture* t = texture ? texture->GetTexture(renderer) : nullptr;
  Rect uv = s.sprite->uvRect();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = 1 - uv.yMax(), v1 = 1 - uv.yMin();  // top, bottom in SDL's v
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite covers the same
  // area even with an off-centre pivot.
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(v0, v1);
  SDL_Color c = Tint({255, 255, 255, 255}, s.color);
  Vector2 p[4] = {affine(b.xMin(), b.yMin()), affine(b.xMin(), b.yMax()), affine(b.xMax(), b.yMax()),
                  affine(b.xMax(), b.yMin())};
  SDL_Vertex v[4] = {{map(p[0].x, p[0].y), c, {u0, v1}},
                     {map(p[1].x, p[1].y), c, {u0, v0}},
                     {map(p[2].x, p[2].y), c, {u1, v0}},
                     {map(p[3].x, p[3].y), c, {u1, v1}}};
  // Two triangles share the diagonal from corner 0 to corner 2.
  static const int indices[6] = {0, 1, 2, 2, 3, 0};
  batch.SetClip(&viewport);
  batch.Add(t, v, 4, indices, 6);
}

namespace {
struct Entry {
  int layerValue, order, sequence;
  SpriteRenderer* sprite;
};

// An inactive object ends the walk for its whole subtree. The list's size at insertion becomes the
// sequence, which numbers parents before their children.
void Collect(const GameObject& o, std::vector<Entry>& out) {
  if (!o.activeInHierarchy()) return;
  for (auto* s : o.GetComponents<SpriteRenderer>())
    if (s->isActiveAndEnabled())
      out.push_back({SortingLayer::GetLayerValueFromID(s->sortingLayerID), s->sortingOrder, static_cast<int>(out.size()), s});
  for (auto& c : o.children()) Collect(*c, out);
}
}  // namespace

void DrawWorldSprites(App& app, SDL_Renderer* renderer, DrawBatch& batch, RenderStats&) {
  PixelMap map = PixelMap::Current();
  SDL_Rect viewport = map.Clip({0, 0, Screen::ReferenceWidth, Screen::ReferenceHeight});
  std::vector<Entry> sprites;
  for (int i = 0; i < app.scenes().sceneCount(); ++i)
    for (auto* root : app.scenes().GetSceneAt(i)->GetRootObjects()) Collect(*root, sprites);
  std::stable_sort(sprites.begin(), sprites.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.layerValue, a.order, a.sequence) < std::tie(b.layerValue, b.order, b.sequence);
  });
  for (auto& e : sprites) DrawSprite(*e.sprite, Camera::main(), map, renderer, batch, viewport);
  batch.Flush();
}

}  // namespace Engine
