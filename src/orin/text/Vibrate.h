#pragma once
// Shakes a label's glyphs: at most once per `interval` of game time, each glyph jumps by its
// own random offset within a sphere of radius `distance`. The label is rebuilt only when new
// offsets are due, and an interval of 0 (or less) holds the glyphs still, as a talk line
// that is not to shake.
#include <random>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Label.h"

namespace Orin {

class Vibrate : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = 4;

  float interval = 0.06666667f;  // seconds
  float distance = 4;
  float lastModifiedTime = 0;
  Engine::Ref<Engine::Label> text;

  Vibrate();
  void ModifyMesh(Engine::VertexHelper& vh) override;

 protected:
  void Update() override;

 private:
  std::minstd_rand random_;
  bool textLookedUp_ = false;
};

}  // namespace Orin
