/*
 * Loads the setting on first request and shares it until the cache is reset.
 */
#include "orin/input/InputSetting.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace Orin {

namespace {
std::shared_ptr<const InputSetting> cached;
}

const InputSetting& InputSetting::Instance() {
  if (!cached) {
    cached = Engine::Resources::Load<InputSetting>("InputSetting");
    if (!cached) {
      Engine::Log::Warning("InputSetting missing");
      // The default is cached as well, so the warning is not repeated at every request.
      cached = std::make_shared<InputSetting>();
    }
  }
  return *cached;
}

void InputSetting::ResetCache() { cached.reset(); }

}  // namespace Orin
