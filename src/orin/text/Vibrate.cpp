/*
 * Update marks the label dirty when the interval has passed, and the rebuild that follows reaches
 * ModifyMesh, which moves the glyphs. Offsets are drawn anew in each ModifyMesh and not stored.
 */
#include "orin/text/Vibrate.h"

#include <atomic>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "orin/text/OwnLabel.h"
#include "orin/text/QuadMesh.h"

namespace Orin {

namespace {
std::uint_fast32_t NextSeed() {
  static std::atomic<std::uint_fast32_t> seed{std::random_device{}()};
  // Advances a shared seed atomically, so components created together start from different seeds;
  // the set bit rules out zero.
  return seed.fetch_add(0x9E3779B9u) | 1u;
}
}  // namespace

Vibrate::Vibrate() : random_(NextSeed()) {}

void Vibrate::Update() {
  if (!(interval > 0)) return;
  const auto now = static_cast<float>(Engine::Time::time());
  if (now - lastModifiedTime > interval) {
    lastModifiedTime = now;
    if (Engine::Label* label = LabelOrOwn(*this, text, textLookedUp_)) label->SetVerticesDirty();
  }
}

void Vibrate::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive() || !(interval > 0)) return;
  std::uniform_real_distribution<float> unit(-1, 1);
  PlainQuadMesh mesh(vh);
  const int quads = mesh.VertexCount() / VertexCountPerQuad;
  for (int q = 0; q < quads; ++q) {
    Engine::Vector3 p;
    // Redraws points of the cube that fall outside the unit sphere, which keeps the offsets evenly
    // spread within it.
    do {
      p = {unit(random_), unit(random_), unit(random_)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1);
    // One offset for all four vertices keeps the glyph's shape.
    for (int k = 0; k < VertexCountPerQuad; ++k) mesh.Move(q * VertexCountPerQuad + k, p * distance);
  }
}

}  // namespace Orin
