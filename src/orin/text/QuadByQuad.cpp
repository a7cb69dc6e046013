/*
 * Keeps an elapsed time and, when the mesh is built, hands each quad its own normalised time
 * through ModifyQuad. Update or the owner moves the time on, and SetElapsedTime then marks the
 * label's vertices dirty. ModifyMesh records the quad count that later calls of SetElapsedTime
 * need to tell whether anything can have moved.
 */
#include "orin/text/QuadByQuad.h"

#include "engine/base/Time.h"
#include "orin/text/OwnLabel.h"
#include "orin/text/QuadMesh.h"

namespace Orin {

Engine::Label* QuadByQuad::Text() { return LabelOrOwn(*this, text, textLookedUp_); }

float QuadByQuad::GetDuration(int quadCount, float delayPerQuad, float durationPerQuad) {
  return QuadEffects::Duration(quadCount, delayPerQuad, durationPerQuad);
}

float QuadByQuad::GetNormalizedTime(int quadIndex, int quadCount, float delayPerQuad, float elapsedTime,
                                    float durationPerQuad, bool rightToLeft) {
  return QuadEffects::NormalizedTime(quadIndex, quadCount, delayPerQuad, elapsedTime, durationPerQuad, rightToLeft);
}

void QuadByQuad::SetElapsedTime(float value) {
  if (value == elapsedTime) return;
  // Before every glyph has started, or after all have ended, nothing moves between the two
  // times: no rebuild for them.
  bool still = false;
  // The end is known only once a mesh has been built (the count starts at -1), and a loop has
  // none. With 5 quads and the default timings it is 0.1 × 4 + 0.4 = 0.8, so a step from 0.9 to
  // 1.0 marks nothing dirty.
  if (!loop && builtQuadCount_ >= 0) {
    const float end = GetDuration(builtQuadCount_);
    still = (value <= 0 && elapsedTime <= 0) || (value >= end && elapsedTime >= end);
  }
  elapsedTime = value;
  if (!still)
    if (Engine::Label* label = Text()) label->SetVerticesDirty();
}

void QuadByQuad::Update() {
  if (!autoPlay) return;
  const auto now = static_cast<float>(Engine::Time::time());
  if (!startedTime) startedTime = now;
  SetElapsedTime(now - *startedTime);
}

void QuadByQuad::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  builtQuadCount_ = vh.currentVertCount() / VertexCountPerQuad;
  PlainQuadMesh mesh(vh);
  QuadEffects::ForEachQuadInTime(mesh, elapsedTime, delayPerQuad, durationPerQuad, rightToLeft, loop,
                                 [&](int start, int count, float t) { ModifyQuad(vh, start, count, t); });
}

}  // namespace Orin
