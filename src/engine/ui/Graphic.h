#pragma once
// Base of everything a canvas draws (images, labels, invisible click blockers). A graphic
// builds its mesh in local space when it is dirty, lets the mesh effects on its object change
// it, and the canvas draws it in hierarchy order: a later sibling on top.
//
// The colour that reaches the screen is color() × rendererColor() × the groups' alpha. The
// renderer colour is what cross-fades change (a button's tint), so a graphic's own colour
// stays what its builder set.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Canvas;
class RectTransform;
class Texture2D;

class Graphic : public Component {
 public:
  ~Graphic() override;

  Color color() const { return color_; }
  virtual void SetColor(Color c);

  // Whether the pointer can hit this graphic (the raycaster skips it otherwise).
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // The nearest canvas on this object or above it; nullptr when none.
  Canvas* canvas() const;

  // The renderer's own colour multiplier (what the 2D engines keep on the canvas renderer).
  Color rendererColor() const;
  void SetRendererColor(Color c);
  float GetAlpha() const { return rendererColor().a; }
  void SetAlpha(float a);
  // Blends the renderer colour towards the target over the duration (game clock, or real time
  // when ignoreTimeScale). useAlpha: the alpha fades too; useRGB: the colour channels do.
  // A duration of 0 or less sets it at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The final colour multiplier: color × renderer colour × group alpha.
  Color drawColor() const;

  // Asks for a rebuild of the mesh before the next draw (or the next mesh() read).
  void SetVerticesDirty();
  void SetAllDirty() { SetVerticesDirty(); }
  bool verticesDirty() const { return dirty_; }

  // The built mesh in local space; rebuilt first when dirty or when the rectangle changed.
  const VertexHelper& mesh();
  void Rebuild();

  // The texture the mesh samples; nullptr draws flat colour.
  virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
  // The texture for a draw that covers about this many screen pixels (vector art picks a
  // raster of that size); the default is mainTexture().
  virtual std::shared_ptr<Texture2D> TextureForDraw(Vector2 screenPixels) { (void)screenPixels; return mainTexture(); }
  // Called before each draw with the screen pixels per canvas unit, so text can rasterise its
  // glyphs at the real pixel size (and rebuild when it changes).
  virtual void PrepareForDraw(float pixelsPerCanvasUnit) { (void)pixelsPerCanvasUnit; }

  // Whether a point (canvas units) hits this graphic: inside its rectangle and its clip.
  virtual bool Raycast(Vector2 canvasPoint) const;
  // The clip rectangle (canvas units) that masks above it impose; false when unclipped.
  bool GetClipRect(Rect& clip) const;
  // Culled graphics (wholly outside their clip) are neither drawn nor hit.
  bool IsCulled() const;

  // Position in the drawing order of the last frame (0 = first, drawn at the back); -1 if not
  // drawn.
  int depth() const { return depth_; }

  // Graphics that draw nothing (click blockers) still take part in raycasts.
  virtual bool drawsNothing() const { return false; }

 protected:
  Graphic();
  // Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Makes sure the object has its rect transform before anything reads it. Subclasses that
  // override Awake call this first.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasRenderQueue;
  Color color_ = Color::white();
  mutable Ref<RectTransform> rectTransform_;  // looked up once: drawing asks for it often
  VertexHelper mesh_;
  bool dirty_ = true;
  Rect builtRect_{};
  int depth_ = -1;

  struct Fade {
    Color from, to;
    double start = 0;
    float duration = 0;
    bool realtime = false;
    bool useAlpha = true, useRGB = true;
  };
  Color rendererBase_ = Color::white();
  bool fading_ = false;
  Fade fade_;
};

}  // namespace Engine
