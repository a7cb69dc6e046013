/*
 * Marks the vertices of the object's graphic dirty when an effect is switched on or off; without a
 * graphic, switching does nothing.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
  if (auto* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (auto* g = graphic()) g->SetVerticesDirty();
}

}  // namespace Engine
