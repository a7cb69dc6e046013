#pragma once
// Animates a label glyph by glyph: glyph k starts d × delayPerQuad after the first (d = k, or
// counted from the right with rightToLeft) and takes durationPerQuad; each subclass changes a
// glyph's quad by its normalised time t (below 0 before it starts, above 1 after it ends, not
// clamped). With autoPlay the clock (game time) starts at the component's first frame;
// otherwise the owner sets ElapsedTime. The label is rebuilt only while a glyph moves.
#include <optional>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Label.h"

namespace Orin {

class QuadByQuad : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = 4;

  float delayPerQuad = 0.1f;
  float durationPerQuad = 0.4f;
  bool rightToLeft = false;
  bool autoPlay = false;
  bool loop = false;
  Engine::Ref<Engine::Label> text;

  Engine::Label* Text();
  float ElapsedTime() const { return elapsedTime; }
  void SetElapsedTime(float value);

  float GetDuration(int quadCount) const { return GetDuration(quadCount, delayPerQuad, durationPerQuad); }
  static float GetDuration(int quadCount, float delayPerQuad, float durationPerQuad);
  static float GetNormalizedTime(int quadIndex, int quadCount, float delayPerQuad, float elapsedTime,
                                 float durationPerQuad, bool rightToLeft);

  void ModifyMesh(Engine::VertexHelper& vh) override;

 protected:
  void Update() override;
  virtual void ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float normalizedTime) = 0;

 private:
  float elapsedTime = 0;
  std::optional<float> startedTime;
  int builtQuadCount_ = -1;
  bool textLookedUp_ = false;
};

}  // namespace Orin
