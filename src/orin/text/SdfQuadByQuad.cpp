/*
 * Update moves the clock under autoPlay and asks for a refresh; Modify, run later by the modifier,
 * turns that time into a progress for each glyph's vertices and records the glyph count from which
 * Update tells when the animation rests.
 */
#include "orin/text/SdfQuadByQuad.h"

#include "engine/base/Time.h"
#include "orin/text/QuadMesh.h"

namespace Orin {

namespace {
// Only how many vertices there are: the subclass fetches the list it changes.
struct CountOnly {
  SdfVertexHelper& vh;
  int VertexCount() const { return vh.VertexCount(); }
};
}  // namespace

float SdfQuadByQuad::GetDuration(int quadCount) const {
  return QuadEffects::Duration(quadCount, delayPerQuad, durationPerQuad);
}

void SdfQuadByQuad::Update() {
  if (!autoPlay) return;
  const auto now = static_cast<float>(Engine::Time::time());
  if (!startedTime) startedTime = now;
  const float before = elapsedTime;
  elapsedTime = now - *startedTime;
  bool still = elapsedTime == before;
  if (!still && !loop && builtQuadCount_ >= 0) {
    const float end = GetDuration(builtQuadCount_);
    // Two times beyond the same end show the same picture. With an end of 1.0, a step from 0.98 to
    // 1.02 still refreshes, to reach the final state, but 1.02 to 1.04 does not.
    still = (elapsedTime <= 0 && before <= 0) || (elapsedTime >= end && before >= end);
  }
  if (!still) SetDirty();
}

void SdfQuadByQuad::Modify(SdfVertexHelper& vertexHelper) {
  if (!isActiveAndEnabled()) return;
  CountOnly mesh{vertexHelper};
  builtQuadCount_ = mesh.VertexCount() / VertexCountPerQuad;
  QuadEffects::ForEachQuadInTime(mesh, elapsedTime, delayPerQuad, durationPerQuad, rightToLeft, loop,
                                 [&](int start, int count, float t) { ModifyQuad(vertexHelper, start, count, t); });
}

}  // namespace Orin
