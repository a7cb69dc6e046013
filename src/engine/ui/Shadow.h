#pragma once
// The drop-shadow effect: each vertex of the graphic gets a copy, the original moved by the
// effect distance and painted in the effect colour, so the shadow lies under the glyphs drawn
// after it. Subclasses (outlines) apply the shadow step several times.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"

namespace Engine {

class Shadow : public BaseMeshEffect {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c);
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);

  // Takes the triangle stream, lets ModifyMesh(list) change it, and puts it back.
  void ModifyMesh(VertexHelper& vh) override;
  // One shadow step by default.
  virtual void ModifyMesh(std::vector<UIVertex>& vertices);

 protected:
  // For each vertex of [start, end): appends an unchanged copy, then moves the vertex by
  // (x, y) and gives it the colour (its alpha times the vertex's own with useGraphicAlpha).
  void ApplyShadow(std::vector<UIVertex>& vertices, Color32 color, int start, int end, float x, float y) const;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace Engine
