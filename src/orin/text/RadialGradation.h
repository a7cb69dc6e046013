#pragma once
// A radial gradient: each vertex blends from its own colour towards `color` as its distance
// from `pivot` goes from minRadius to maxRadius (the other way round with reverse).
#include "engine/ui/BaseMeshEffect.h"

namespace Orin {

class RadialGradation : public Engine::BaseMeshEffect {
 public:
  Engine::Color32 color{255, 255, 255, 255};
  Engine::Vector3 pivot{0, 0, 0};
  float minRadius = 0;
  float maxRadius = 100;
  bool reverse = false;

  void ModifyMesh(Engine::VertexHelper& vh) override;
};

}  // namespace Orin
