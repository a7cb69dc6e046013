#pragma once
// An effect's label: the one assigned to it, or else the label on its own object, looked up
// the first time it is needed.
#include "engine/core/GameObject.h"

namespace Orin {

template <class L>
L* LabelOrOwn(const Engine::Component& self, Engine::Ref<L>& field, bool& lookedUp) {
  if (!field && !lookedUp) {
    lookedUp = true;
    field = self.GetComponent<L>();
  }
  return field.Get();
}

}  // namespace Orin
