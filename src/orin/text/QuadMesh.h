#pragma once
// The two kinds of label meshes seen through one small view, so that an effect's arithmetic is
// written once and runs on the plain label's vertex list and on the distance-field label's
// position and colour lists alike. Both hold four vertices per glyph, in text order, their
// corners in Engine::QuadCorner order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/VertexHelper.h"

namespace Orin {

inline constexpr int VertexCountPerQuad = 4;

// A plain label's vertex list.
class PlainQuadMesh {
 public:
  explicit PlainQuadMesh(Engine::VertexHelper& vh) : vh_(vh) {}
  int VertexCount() const { return vh_.currentVertCount(); }
  Engine::Vector3 Position(int i) const { return vh_.vertices()[static_cast<std::size_t>(i)].position; }
  void SetPosition(int i, Engine::Vector3 p) {
    Engine::UIVertex v = vh_.GetUIVertex(i);
    v.position = p;
    vh_.SetUIVertex(v, i);
  }
  void Move(int i, Engine::Vector3 d) {
    Engine::UIVertex v = vh_.GetUIVertex(i);
    v.position = v.position + d;
    vh_.SetUIVertex(v, i);
  }
  void Hide(int i) {
    Engine::UIVertex v = vh_.GetUIVertex(i);
    v.color = {0, 0, 0, 0};
    vh_.SetUIVertex(v, i);
  }

 private:
  Engine::VertexHelper& vh_;
};

// A distance-field label's lists, as the effect pipeline hands them out.
class SdfQuadMesh {
 public:
  SdfQuadMesh(std::vector<Engine::Vector3>* positions, std::vector<Engine::Color>* colors)
      : positions_(positions), colors_(colors) {}
  int VertexCount() const {
    return static_cast<int>(positions_ ? positions_->size() : colors_ ? colors_->size() : 0);
  }
  Engine::Vector3 Position(int i) const { return (*positions_)[static_cast<std::size_t>(i)]; }
  void SetPosition(int i, Engine::Vector3 p) { (*positions_)[static_cast<std::size_t>(i)] = p; }
  void Move(int i, Engine::Vector3 d) { SetPosition(i, Position(i) + d); }
  void Hide(int i) { (*colors_)[static_cast<std::size_t>(i)] = {0, 0, 0, 0}; }

 private:
  std::vector<Engine::Vector3>* positions_;
  std::vector<Engine::Color>* colors_;
};

namespace QuadEffects {

// Hides every quad from `visibleQuadCount` on; a mesh without a whole quad is left alone.
template <class Mesh>
void HideFrom(Mesh& mesh, int visibleQuadCount) {
  const int n = mesh.VertexCount();
  if (n < VertexCountPerQuad) return;
  for (int i = std::max(0, visibleQuadCount) * VertexCountPerQuad; i < n; ++i) mesh.Hide(i);
}

inline float Duration(int quadCount, float delayPerQuad, float durationPerQuad) {
  return delayPerQuad * static_cast<float>(quadCount - 1) + durationPerQuad;
}

inline float NormalizedTime(int quadIndex, int quadCount, float delayPerQuad, float elapsedTime,
                            float durationPerQuad, bool rightToLeft) {
  const int d = rightToLeft ? quadCount - 1 - quadIndex : quadIndex;
  return (elapsedTime - static_cast<float>(d) * delayPerQuad) / durationPerQuad;
}

// Calls modifyQuad(startVertex, count, normalizedTime) for each quad, with the looping and
// timing every glyph-by-glyph animation shares.
template <class Mesh, class ModifyQuad>
void ForEachQuadInTime(Mesh& mesh, float elapsedTime, float delayPerQuad, float durationPerQuad, bool rightToLeft,
                       bool loop, ModifyQuad&& modifyQuad) {
  const int n = mesh.VertexCount();
  const int quadCount = n / VertexCountPerQuad;
  float t = elapsedTime;
  if (loop) t = std::fmod(t, Duration(quadCount, delayPerQuad, durationPerQuad));
  if (n < VertexCountPerQuad) return;
  for (int k = 0; k < quadCount; ++k)
    modifyQuad(k * VertexCountPerQuad, VertexCountPerQuad,
               NormalizedTime(k, quadCount, delayPerQuad, t, durationPerQuad, rightToLeft));
}

// Lifts vertices [start, start + count) by dy.
template <class Mesh>
void Lift(Mesh& mesh, int start, int count, float dy) {
  for (int i = start; i < start + count && i < mesh.VertexCount(); ++i) mesh.Move(i, {0, dy, 0});
}

// Pop: up to `height` at the middle of its time and back down.
inline float PopHeight(float t, float height) { return t > 0 && t < 1 ? 4 * t * (1 - t) * height : 0; }
// Descent: starts `height` above and slides down.
inline float DescentHeight(float t, float height) { return t > 0 && t < 1 ? (1 - t) * height : 0; }

}  // namespace QuadEffects
}  // namespace Orin
