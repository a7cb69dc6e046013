#pragma once
// A component that changes the mesh of the graphic on its object each time the graphic
// rebuilds. The graphic calls every effect on its object in component order; an effect that is
// not active and enabled leaves the mesh alone (IsActive). Enabling or disabling an effect
// asks the graphic for a rebuild.
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Graphic;

class BaseMeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  Graphic* graphic() const;
  bool IsActive() const { return isActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
