/*
 * Lifts a glyph by the height its progress gives; a zero lift returns before the vertex list is
 * copied out.
 */
#include "orin/text/SdfPopQuadByQuad.h"

#include "orin/text/QuadMesh.h"

namespace Orin {

void SdfPopQuadByQuad::ModifyQuad(SdfVertexHelper& vertexHelper, int startIndex, int count, float t) {
  const float dy = QuadEffects::PopHeight(t, height);
  if (count <= 0 || dy == 0) return;
  SdfQuadMesh mesh(&vertexHelper.Vertices(), nullptr);
  QuadEffects::Lift(mesh, startIndex, count, dy);
}

}  // namespace Orin
