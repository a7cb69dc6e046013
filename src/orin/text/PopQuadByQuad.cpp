/*
 * Turns a glyph's normalised time into a height and moves its quad by it, or leaves the mesh
 * untouched when that height is zero.
 */
#include "orin/text/PopQuadByQuad.h"

#include "orin/text/QuadMesh.h"

namespace Orin {

void PopQuadByQuad::ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float t) {
  const float dy = QuadEffects::PopHeight(t, height);
  if (dy == 0) return;
  PlainQuadMesh mesh(vh);
  QuadEffects::Lift(mesh, startIndex, count, dy);
}

}  // namespace Orin
