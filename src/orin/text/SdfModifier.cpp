/*
 * Runs the label's effects over one shared vertex helper, from LateUpdate when a refresh was asked
 * for, or at once when the label reports a rebuilt mesh. Both ways meet in Run, which clears the
 * pending request before the effects edit the helper's lists.
 */
#include "orin/text/SdfModifier.h"

#include "engine/core/GameObject.h"
#include "orin/text/SdfBaseMeshEffect.h"

namespace Orin {

Engine::SdfLabel* SdfModifier::Text() {
  if (!text && !textLookedUp_) {
    textLookedUp_ = true;
    text = GetComponent<Engine::SdfLabel>();
  }
  return text.Get();
}

const std::vector<SdfBaseMeshEffect*>& SdfModifier::Effects() {
  // Looked up once, and again only if components were added or removed since.
  if (gameObject().components().size() != effectsLookedUpAt_) {
    effectsLookedUpAt_ = gameObject().components().size();
    effects = gameObject().GetComponents<SdfBaseMeshEffect>();
  }
  return effects;
}

void SdfModifier::Awake() {
  if (Engine::SdfLabel* label = Text()) {
    Engine::Ref<SdfModifier> self(this);
    listener_ = label->onMeshRebuilt.AddListener([self] {
      // Should the label report a rebuild while Run is fetching the mesh, running_ stops a nested
      // pass over the same helper.
      if (SdfModifier* m = self.Get(); m && !m->running_ && m->isActiveAndEnabled()) m->Run(true);
    });
  }
}

void SdfModifier::OnDestroy() {
  if (Engine::SdfLabel* label = text.Get()) label->onMeshRebuilt.RemoveListener(listener_);
}

void SdfModifier::LateUpdate() {
  if (forceRefresh || dirty_) Refresh();
}

void SdfModifier::Refresh() { Run(false); }

void SdfModifier::Run(bool freshMesh) {
  dirty_ = false;
  Engine::SdfLabel* label = Text();
  if (!label || Effects().empty()) return;
  if (!vertexHelper) vertexHelper = std::make_unique<SdfVertexHelper>(label);
  running_ = true;
  // Clears running_ on every way out, an exception included; left set, it would make the listener
  // ignore later rebuilds.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};
  if (freshMesh) vertexHelper->AdoptFreshMesh();
  for (SdfBaseMeshEffect* effect : effects) effect->Modify(*vertexHelper);
  vertexHelper->Consume();
}

}  // namespace Orin
