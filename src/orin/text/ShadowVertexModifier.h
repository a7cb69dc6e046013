#pragma once
// A shadow-like effect that works on the label's triangle stream as a plain vertex list (taken
// from the shared pool), so subclasses can add shadow copies with the shadow step.
#include <vector>

#include "engine/ui/Shadow.h"

namespace Orin {

class ShadowVertexModifier : public Engine::Shadow {
 public:
  using Engine::Shadow::ModifyMesh;
  void ModifyMesh(Engine::VertexHelper& vh) override;
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override = 0;
};

}  // namespace Orin
