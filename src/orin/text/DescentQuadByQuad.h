#pragma once
// Glyph by glyph, each glyph starts `height` above its place and slides down into it.
#include "orin/text/QuadByQuad.h"

namespace Orin {

class DescentQuadByQuad : public QuadByQuad {
 public:
  float height = 8;

 protected:
  void ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float normalizedTime) override;
};

}  // namespace Orin
