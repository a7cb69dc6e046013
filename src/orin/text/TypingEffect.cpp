/*
 * Hides the glyphs past a count while the mesh is rebuilt, and remembers that mesh's quad count to
 * skip rebuilds that would change nothing.
 */
#include "orin/text/TypingEffect.h"

#include <algorithm>

#include "orin/text/OwnLabel.h"
#include "orin/text/QuadMesh.h"

namespace Orin {

void TypingEffect::SetVisibleQuadCount(int count) {
  if (count == visibleQuadCount) return;
  // With 10 quads built, going from 12 to 15 clamps both to 10 and needs no rebuild.
  const bool shows = builtQuadCount_ < 0 || std::min(count, builtQuadCount_) != std::min(visibleQuadCount, builtQuadCount_);
  visibleQuadCount = count;
  if (shows)
    if (Engine::Label* label = LabelOrOwn(*this, text, textLookedUp_)) label->SetVerticesDirty();
}

void TypingEffect::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  builtQuadCount_ = vh.currentVertCount() / VertexCountPerQuad;
  PlainQuadMesh mesh(vh);
  QuadEffects::HideFrom(mesh, visibleQuadCount);
}

}  // namespace Orin
