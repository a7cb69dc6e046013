#pragma once
// A linear gradient across the whole label: untinted at the vertices farthest against the
// direction `angle` (degrees, 0 = to the right, 90 = up), fully tinted by `color` at those
// farthest along it. The tint multiplies each vertex's own colour.
#include "engine/ui/BaseMeshEffect.h"

namespace Orin {

class DirectionalGradation : public Engine::BaseMeshEffect {
 public:
  Engine::Color32 color{255, 255, 255, 255};
  float angle = 0;

  void ModifyMesh(Engine::VertexHelper& vh) override;
};

}  // namespace Orin
