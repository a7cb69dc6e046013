#pragma once
// FadeInQuadByQuad for a distance-field label (float alpha).
#include "orin/text/SdfQuadByQuad.h"

namespace Orin {

class SdfFadeInQuadByQuad : public SdfQuadByQuad {
 protected:
  void ModifyQuad(SdfVertexHelper& vertexHelper, int startIndex, int count, float normalizedTime) override;
};

}  // namespace Orin
