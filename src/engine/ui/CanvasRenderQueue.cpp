/*
 * Builds a frame in two passes over one sorted list of sprites and canvases. Sprites are collected
 * from the scenes and merged with the canvases, then each canvas is fitted, walked and flattened
 * into pending items while its graphics build their meshes. The second pass turns the items, in
 * the same order, into clipped and tinted triangles for the batch and writes each graphic's
 * depth_. JoinFrameLoop must have registered Draw and the layout pass for this to run in the
 * window's frame.
 */
#include "engine/ui/CanvasRenderQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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
#include "engine/render/WorldDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Draw holds one static instance, so the vectors keep their capacity between graphics and frames.
struct Scratch {
  std::vector<SDL_Vertex> vertices;
  std::vector<CanvasDrawItem> items;
};

void DrawGraphic(const CanvasDrawItem& item, const Affine& affine, const PixelMap& map, SDL_Renderer* renderer,
                 DrawBatch& batch, Scratch& scratch, const SDL_Rect& viewport) {
  Graphic* g = item.graphic;
  if (g->drawsNothing()) return;
  // Canvas units become pixels through both the object's own scale and the window's: 2 × 1.5 gives
  // 3 pixels per unit.
  float pixelsPerUnit = affine.scale() * map.scale;
  g->PrepareForDraw(pixelsPerUnit);
  const VertexHelper& mesh = g->mesh();
  if (mesh.currentVertCount() == 0 || mesh.currentIndexCount() == 0) return;
  Color tint = g->rendererColor();
  // The group's alpha multiplies the renderer's, so 0.8 under a group at 0.5 draws at 0.4. At zero
  // the graphic is skipped before its texture is asked for.
  tint.a *= item.groupAlpha;
  if (tint.a <= 0) return;
  Rect r = g->rectTransform().rect();
  auto texture = g->TextureForDraw({r.width * pixelsPerUnit, r.height * pixelsPerUnit});
  SDL_Texture* sdlTexture = texture ? texture->GetTexture(renderer) : nullptr;

  scratch.vertices.resize(mesh.vertices().size());
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    const UIVertex& v = mesh.vertices()[i];
    Vector2 c = affine(v.position.x, v.position.y);
    // Mesh UVs run upwards while SDL's run downwards from the top, so v = 0.25 becomes 0.75.
    scratch.vertices[i] = {map(c.x, c.y), Tint(v.color, tint), {v.uv0.x, 1 - v.uv0.y}};
  }
  if (item.clipped) {
    SDL_Rect clip = map.Clip(item.clip), both;
    // The mask is also limited to the viewport, so a mask reaching past the reference area cannot
    // draw into the window's borders.
    if (!SDL_IntersectRect(&clip, &viewport, &both)) return;
    batch.SetClip(&both);
  } else {
    // Set for unclipped graphics too, or the mask of the graphic before would still apply.
    batch.SetClip(&viewport);
  }
  batch.Add(sdlTexture, scratch.vertices.data(), static_cast<int>(scratch.vertices.size()), mesh.indices().data(),
            mesh.currentIndexCount());
}

// One thing drawn at the world level: a root canvas, an overriding nested canvas, or a sprite.
struct Layer {
  // The first five fields are the sort key, compared from top to bottom. Exactly one of canvas and
  // sprite is set.
  int modeRank;  // 0 world and camera, 1 overlay
  float depth;
  int layerValue;
  int order;
  int tie;
  Canvas* canvas = nullptr;
  SpriteRenderer* sprite = nullptr;
};

void CollectSprites(const GameObject& o, std::vector<Layer>& out, int& sequence) {
  if (!o.activeInHierarchy()) return;
  for (auto* s : o.GetComponents<SpriteRenderer>())
    if (s->isActiveAndEnabled()) {
      Camera* cam = Camera::main();
      // Sprites rank with the world and camera canvases at the main camera's depth, or 0 without
      // one. The running sequence keeps hierarchy order among equal sprites, across scenes as
      // well.
      out.push_back({0, cam ? cam->depth : 0.0f, SortingLayer::GetLayerValueFromID(s->sortingLayerID), s->sortingOrder,
                     sequence++, nullptr, s});
    }
  for (auto& c : o.children()) CollectSprites(*c, out, sequence);
}

}  // namespace

void CanvasRenderQueue::JoinFrameLoop() {
  // Only the address matters: it is the same on each call and identifies the layout callback.
  static const char layoutPass = 0;
  WindowModule::SetSceneDrawer(&CanvasRenderQueue::Draw);
  if (App* app = App::TryCurrent()) app->AddBeforeDraw(&layoutPass, [] { LayoutRebuilder::RebuildAll(); });
}

void CanvasRenderQueue::Draw(App& app, SDL_Renderer* renderer, DrawBatch& batch, RenderStats& stats) {
  PixelMap map = PixelMap::Current();
  SDL_Rect viewport = map.Clip({0, 0, Screen::ReferenceWidth, Screen::ReferenceHeight});
  static Scratch scratch;

  std::vector<Layer> layers;
  int sequence = 0;
  for (int i = 0; i < app.scenes().sceneCount(); ++i)
    for (auto* root : app.scenes().GetSceneAt(i)->GetRootObjects()) CollectSprites(*root, layers, sequence);
  // Canvases arrive already sorted, so the merge sort below is needed only when there are sprites
  // to mix in.
  bool haveSprites = !layers.empty();
  for (auto* c : Canvas::CanvasesInDrawOrder()) {
    const Canvas* root = c->isRootCanvas() ? c : c->rootCanvas();
    int rank = root->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    float depth = 0;
    if (rank == 0)
      if (auto* cam = root->drawingCamera()) depth = cam->depth;
    // Starting the canvas ties after the last sprite puts sprites behind canvases with an
    // otherwise equal key: three sprites take 0 to 2, and the canvas with renderOrder 0 gets 3.
    layers.push_back({rank, depth, c->sortingLayerValue(), c->sortingOrder, sequence + c->renderOrder(), c, nullptr});
  }
  if (haveSprites)
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
      return std::tie(a.modeRank, a.depth, a.layerValue, a.order, a.tie) <
             std::tie(b.modeRank, b.depth, b.layerValue, b.order, b.tie);
    });

  // Every graphic builds its mesh before anything is emitted: a label that adds glyphs may
  // grow the shared glyph atlas, and the labels built before it then rebuild their UVs in the
  // second pass instead of drawing a frame with stale ones.
  struct Pending {
    CanvasDrawItem item;
    Affine affine{};
    SpriteRenderer* sprite = nullptr;
  };
  static std::vector<Pending> pending;
  // Clearing keeps the capacity for the next frame.
  pending.clear();
  for (auto& layer : layers) {
    if (layer.sprite) {
      pending.push_back({{}, {}, layer.sprite});
      continue;
    }
    Canvas* canvas = layer.canvas;
    // Must come before the walk, which measures clips and graphics against the canvas's rectangle.
    canvas->FitToScreen();
    const Canvas* root = canvas->isRootCanvas() ? canvas : canvas->rootCanvas();
    // Only world canvases are transformed by a camera; positions on screen canvases are canvas
    // units already.
    const Camera* camera = root->renderMode == RenderMode::WorldSpace ? root->drawingCamera() : nullptr;
    scratch.items.clear();
    canvas->CollectDrawItems(scratch.items);
    for (auto& item : scratch.items) {
      Graphic* g = item.graphic;
      pending.push_back({item, Affine::Of(g->transform(), camera), nullptr});
      if (g->drawsNothing()) continue;
      // The same scale is used again in DrawGraphic, so both passes prepare the graphic for one
      // pixel size.
      g->PrepareForDraw(pending.back().affine.scale() * map.scale);
      (void)g->mesh();
    }
  }
  int drawIndex = 0;
  for (auto& p : pending) {
    if (p.sprite) {
      DrawSprite(*p.sprite, Camera::main(), map, renderer, batch, viewport);
      continue;
    }
    // Numbers run across all canvases from back to front. Sprites take none, while graphics that
    // draw nothing still do.
    p.item.graphic->depth_ = drawIndex++;
    DrawGraphic(p.item, p.affine, map, renderer, batch, scratch, viewport);
    ++stats.graphics;
  }
  // Submits what the batch still holds, so the last graphics are not left waiting.
  batch.Flush();
}

}  // namespace Engine
