#pragma once
// Glyph by glyph, each glyph hops: it rises to `height` at the middle of its time and lands
// back where it rests.
#include "orin/text/QuadByQuad.h"

namespace Orin {

class PopQuadByQuad : public QuadByQuad {
 public:
  float height = 8;

 protected:
  void ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float normalizedTime) override;
};

}  // namespace Orin
