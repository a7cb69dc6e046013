#pragma once
// PopQuadByQuad for a distance-field label.
#include "orin/text/SdfQuadByQuad.h"

namespace Orin {

class SdfPopQuadByQuad : public SdfQuadByQuad {
 public:
  float height = 8;

 protected:
  void ModifyQuad(SdfVertexHelper& vertexHelper, int startIndex, int count, float normalizedTime) override;
};

}  // namespace Orin
