#pragma once
// Scene changes behind the screen fade: the screen fades out while the next scene loads in
// the background, then the scenes swap. None of these fades back in: the scene that arrives
// fades itself in when it starts.
//
// A failed load or unload fails the task with the engine's error, and the screen stays
// covered. One change at a time: a change asked for while another is under way (a scene that
// asks for the next as it starts) waits for it to end, then goes; while a change runs, the
// input blocker is held, so the scene being left hears no click or key that could start
// another.
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Orin {

class SwitchSceneFading {
 public:
  // A switch that kept the previous scene loaded but hidden, and how to bring it back.
  class Revertable {
   public:
    Revertable() = default;
    Revertable(Engine::Ref<Engine::Scene> fromScene, std::vector<Engine::Ref<Engine::GameObject>> shouldActivateObjects)
        : fromScene(std::move(fromScene)), shouldActivateObjects(std::move(shouldActivateObjects)) {}

    // Makes the previous scene active again, unloads the one switched to, and shows again
    // exactly the root objects that were showing (those that still exist). The screen stays
    // as the caller left it.
    Engine::Task<> Revert() const;

    const Engine::Ref<Engine::Scene>& FromScene() const { return fromScene; }
    const std::vector<Engine::Ref<Engine::GameObject>>& ShouldActivateObjects() const { return shouldActivateObjects; }

   private:
    Engine::Ref<Engine::Scene> fromScene;
    std::vector<Engine::Ref<Engine::GameObject>> shouldActivateObjects;
  };

  // Fades out while the scene loads beside the others (an already loaded one is unloaded
  // and loaded afresh), then makes it the active scene.
  static Engine::Task<> FadeOutAndAddSceneAsync(std::string sceneName, float fadeOutDuration);
  // The same, then unloads the scene that was active.
  static Engine::Task<> FadeOutAndSwitchSceneAsync(std::string sceneName, float fadeOutDuration);
  // The same, but the scene that was active stays loaded with every root object hidden.
  static Engine::Task<Revertable> FadeOutAndSwitchSceneAsRevertableAsync(std::string sceneName,
                                                                        float fadeOutDuration);
  // Fades out, unloads the active scene and loads it afresh.
  static Engine::Task<> FadeOutAndReload(float fadeOutDuration);

  // Hides every root object of the scene; returns those that were showing, in root order.
  static std::vector<Engine::GameObject*> DisableAllObjects(Engine::Scene& scene);
};

}  // namespace Orin
