/*
 * Hides the glyphs from a given count on by changing colours alone; a mesh with less than one
 * whole glyph is left untouched.
 */
#include "orin/text/SdfTypingEffect.h"

#include "orin/text/QuadMesh.h"

namespace Orin {

void SdfTypingEffect::SetVisibleQuadCount(int count) {
  if (count == visibleQuadCount) return;
  visibleQuadCount = count;
  SetDirty();
}

void SdfTypingEffect::Modify(SdfVertexHelper& vertexHelper) {
  if (vertexHelper.VertexCount() < VertexCountPerQuad) return;
  SdfQuadMesh mesh(nullptr, &vertexHelper.Colors());
  QuadEffects::HideFrom(mesh, visibleQuadCount);
}

}  // namespace Orin
