/*
 * Finds the setting through a cache held by the current app, so later calls return the same
 * object.
 */
#include "orin/input/InputSetting.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/AppServices.h"

namespace Orin {

namespace {
// Read once per app.
struct Cached {
  std::shared_ptr<const InputSetting> setting;
};
}  // namespace

const InputSetting& InputSetting::Instance() {
  std::shared_ptr<const InputSetting>& cached = Engine::AppServices::OfCurrentApp().Get<Cached>().setting;
  if (!cached) {
    cached = Engine::Resources::Load<InputSetting>("InputSetting");
    if (!cached) {
      Engine::Log::Warning("InputSetting missing");
      // The default is cached too, so a missing asset is looked up and logged once per app.
      cached = std::make_shared<InputSetting>();
    }
  }
  return *cached;
}

}  // namespace Orin
