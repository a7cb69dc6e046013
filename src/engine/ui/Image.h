#pragma once
// A sprite drawn in a rectangle: simple (stretched, or fitted with preserveAspect) or filled
// (horizontal, vertical or radial 360 degrees up to fillAmount), tinted by the colour. With
// no sprite it is a flat rectangle of its colour.
#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0,
  // Right 1, Top 2, Left 3.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  ~Image() override;
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  // A releasable sprite lets its pixels go when the last image showing it moves on or goes.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);

  // Sizes the rectangle to the sprite's own size (pixels at 100 pixels per unit).
  void SetNativeSize();
  float preferredWidth() const;
  float preferredHeight() const;

  std::shared_ptr<Texture2D> mainTexture() const override;
  std::shared_ptr<Texture2D> TextureForDraw(Vector2 screenPixels) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 public:
  // The part of the rectangle the picture covers (smaller with preserveAspect), local units.
  Rect DrawingRect() const;

 private:

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace Engine
