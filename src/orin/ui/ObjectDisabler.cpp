/*
 * Tests the flag for the build's platform once, in Start, before touching the object.
 */
#include "orin/ui/ObjectDisabler.h"

#include "engine/core/GameObject.h"
#include "orin/ui/Platform.h"

namespace Orin {

void ObjectDisabler::Start() {
  if (!Applies(Platform::IsAndroid)) return;
  if (destroy) Engine::Object::Destroy(&gameObject());
  else gameObject().SetActive(false);
}

}  // namespace Orin
