#pragma once
// Runs the effects of a distance-field label: every SdfBaseMeshEffect on the object, in
// component order, over one SdfVertexHelper cycle, then hands the mesh back. It refreshes
// late in the frame (after all updates) when forceRefresh is set or an effect asked for it,
// and at once whenever the label rebuilds its mesh from its text (a new text, a new size), so
// the effects are never lost to a rebuild.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/SdfLabel.h"
#include "orin/text/SdfVertexHelper.h"

namespace Orin {

class SdfBaseMeshEffect;

class SdfModifier : public Engine::Component {
 public:
  bool forceRefresh = false;

  Engine::SdfLabel* Text();
  void Refresh();
  // Refreshes once, late in this frame.
  void SetDirty() { dirty_ = true; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  const std::vector<SdfBaseMeshEffect*>& Effects();
  void Run(bool freshMesh);

  Engine::Ref<Engine::SdfLabel> text;
  bool textLookedUp_ = false;
  std::vector<SdfBaseMeshEffect*> effects;
  std::size_t effectsLookedUpAt_ = static_cast<std::size_t>(-1);  // component count then
  std::unique_ptr<SdfVertexHelper> vertexHelper;
  bool dirty_ = false;
  bool running_ = false;
  std::size_t listener_ = 0;
};

}  // namespace Orin
