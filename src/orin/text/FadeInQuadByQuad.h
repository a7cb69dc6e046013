#pragma once
// Glyph by glyph, each glyph fades in from nothing: hidden before its start, its alpha rising
// with its time, and as drawn once its time is over.
#include "orin/text/QuadByQuad.h"

namespace Orin {

class FadeInQuadByQuad : public QuadByQuad {
 protected:
  void ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float normalizedTime) override;
};

}  // namespace Orin
