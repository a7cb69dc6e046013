/*
 * Passes an effect's refresh requests to the modifier on its object; a lookup that found none is
 * not repeated, and requests then do nothing.
 */
#include "orin/text/SdfBaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "orin/text/SdfModifier.h"

namespace Orin {

SdfModifier* SdfBaseMeshEffect::Modifier() {
  if (!modifier_ && !lookedUp_) {
    lookedUp_ = true;
    modifier_ = GetComponent<SdfModifier>();
  }
  return modifier_.Get();
}

void SdfBaseMeshEffect::SetDirty() {
  if (SdfModifier* m = Modifier()) m->SetDirty();
}

void SdfBaseMeshEffect::OnEnable() { SetDirty(); }
void SdfBaseMeshEffect::OnDisable() { SetDirty(); }

}  // namespace Orin
