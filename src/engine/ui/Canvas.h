#pragma once
// A canvas draws the graphics below it in hierarchy order (a later sibling on top). Root
// canvases are drawn by sorting layer, then sort order, then the order they were made;
// a nested canvas draws inside its parent's order unless it overrides sorting, in which case
// it is placed among the root canvases by its own layer and order.
//
// A screen canvas's rect transform is kept at 0..1920 × 0..1080 (canvas units, origin bottom
// left, y up), so world positions below it are canvas units. A world canvas is drawn through
// its camera (or the main camera).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// One graphic as the canvas walk meets it: its clip (canvas units) and the groups' alpha.
struct CanvasDrawItem {
  Graphic* graphic = nullptr;
  bool clipped = false;
  Rect clip;
  float groupAlpha = 1;
};

// Named sorting layers in their drawing order; "Default" (id 0) always exists.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  int sortingLayerID = 0;
  bool overrideSorting = false;  // nested canvases only

  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
  void SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }
  int sortingLayerValue() const { return SortingLayer::GetLayerValueFromID(sortingLayerID); }

  bool isRootCanvas() const;
  // The top-most canvas above (or this one).
  Canvas* rootCanvas() const;
  // The canvas that decides this one's drawing order: itself when root or overriding.
  Canvas* sortingCanvas() const;
  // Position among the canvases drawn in the last frame (0 = back); -1 if not drawn.
  int renderOrder() const { return renderOrder_; }
  // Window points per canvas unit.
  float scaleFactor() const;
  // The camera that draws this canvas (the world camera, else the main camera) for
  // camera and world modes; nullptr for overlays.
  Camera* drawingCamera() const;

  // Screen points (origin bottom left, y up) to this canvas's units and back.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
  // A screen point to the world position on the canvas plane (z = planeDistance for camera
  // canvases, the canvas's own z otherwise).
  Vector3 ScreenToWorldPoint(Vector2 screen) const;

  // This canvas's graphics in drawing order, front-most last: active, enabled, not culled,
  // nested canvases that do not override sorting included.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The same walk with each graphic's clip and group alpha; culled graphics are left out.
  void CollectDrawItems(std::vector<CanvasDrawItem>& out) const;
  // Every drawing canvas (roots and overriding nested ones), back to front.
  static std::vector<Canvas*> CanvasesInDrawOrder();
  // Every graphic of every canvas, in the order they are drawn: front-most last. This is the
  // order the pointer's raycast must respect.
  static std::vector<Graphic*> AllGraphicsInDrawOrder();

  // Keeps a root screen canvas's rectangle on the reference canvas. Runs before each draw.
  void FitToScreen();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasRenderQueue;
  int renderOrder_ = -1;
};

}  // namespace Engine
