#pragma once
// QuadByQuad for a distance-field label, run by its SdfModifier. With autoPlay it keeps its own
// clock (game time from its first frame) and asks the modifier for a refresh each frame in
// which a glyph moves; otherwise the owner sets elapsedTime and refreshes.
#include <optional>

#include "orin/text/SdfBaseMeshEffect.h"

namespace Orin {

class SdfQuadByQuad : public SdfBaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = 4;

  float delayPerQuad = 0.1f;
  float durationPerQuad = 0.4f;
  bool rightToLeft = false;
  bool autoPlay = false;
  bool loop = false;
  float elapsedTime = 0;

  float GetDuration(int quadCount) const;
  void Modify(SdfVertexHelper& vertexHelper) override;

 protected:
  void Update() override;
  virtual void ModifyQuad(SdfVertexHelper& vertexHelper, int startIndex, int count, float normalizedTime) = 0;

 private:
  std::optional<float> startedTime;
  int builtQuadCount_ = -1;
};

}  // namespace Orin
