#pragma once
// An effect on a distance-field label, run by the label's SdfModifier in component order.
#include "engine/core/Component.h"
#include "orin/text/SdfVertexHelper.h"

namespace Orin {

class SdfModifier;

class SdfBaseMeshEffect : public Engine::Component {
 public:
  // The modifier on this object, looked up once.
  SdfModifier* Modifier();
  virtual void Modify(SdfVertexHelper& vertexHelper) = 0;

 protected:
  // Switching an effect on or off shows at the next refresh.
  void OnEnable() override;
  void OnDisable() override;
  // Asks the modifier to refresh once, late in this frame.
  void SetDirty();

 private:
  Engine::Ref<SdfModifier> modifier_;
  bool lookedUp_ = false;
};

}  // namespace Orin
