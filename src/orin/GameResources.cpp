#include "orin/GameResources.h"

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"

namespace Orin::GameResources {

void Register(Engine::App& app) {
  auto& scenes = app.scenes();
  // Scenes, in build order.
  scenes.Register("Boot", [](Engine::Scene&) {});
}

std::string FirstScene() { return "Boot"; }

}  // namespace Orin::GameResources
