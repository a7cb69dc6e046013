/*
 * Covers the screen and exchanges scenes behind the cover. The two switching calls note the active
 * scene, let FadeOutAndAddSceneAsync bring in the new one, then unload or hide the noted scene.
 * Reloading takes its own path, because the old copy must go before the same build index is loaded
 * again. Scenes are carried across awaits as Refs, which test empty once the scene is gone.
 */
#include "orin/ui/SwitchSceneFading.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "orin/files/LoadingProgress.h"
#include "orin/ui/Fade.h"

namespace Orin {

namespace {

Engine::SceneManager& Scenes() { return Engine::App::Current().scenes(); }

// What nothing uses any more goes; nobody waits for it.
void ReleaseUnusedAssets() { Engine::App::Current().resources().UnloadUnusedAssets(); }

Fade& ScreenFade() {
  Fade* fade = Fade::Instance();
  if (!fade) throw std::logic_error("the screen fade is missing: the persistent scene is not loaded");
  return *fade;
}

Engine::Task<> Unload(Engine::Ref<Engine::Scene> scene) {
  if (!scene) throw std::logic_error("the scene to unload is gone");
  co_await *Scenes().UnloadSceneAsync(scene.Get());
}

}  // namespace

Engine::Task<> SwitchSceneFading::FadeOutAndAddSceneAsync(std::string sceneName, float fadeOutDuration) {
  // Not awaited yet, so the load below can proceed during the fade.
  Engine::Task<> fadeOut = ScreenFade().FadeOut(fadeOutDuration);
  // With the older copy gone, the lookup by name at the end finds the fresh one.
  if (Engine::Scene* loaded = Scenes().GetSceneByName(sceneName)) co_await Unload(loaded);
  auto load = Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  Files::LoadingProgress::Instance().Add(load);
  // Activation is held until the fade is over, or the new scene could appear on an uncovered
  // screen.
  load->allowSceneActivation = false;
  co_await fadeOut;
  load->allowSceneActivation = true;
  co_await *load;
  Scenes().SetActiveScene(Scenes().GetSceneByName(sceneName));
}

Engine::Task<> SwitchSceneFading::FadeOutAndSwitchSceneAsync(std::string sceneName, float fadeOutDuration) {
  Engine::Ref<Engine::Scene> previous = Scenes().GetActiveScene();
  co_await FadeOutAndAddSceneAsync(std::move(sceneName), fadeOutDuration);
  // Switching to the scene that was active reloads it: the old one has gone already.
  if (previous) co_await Unload(previous);
  ReleaseUnusedAssets();
}

Engine::Task<SwitchSceneFading::Revertable> SwitchSceneFading::FadeOutAndSwitchSceneAsRevertableAsync(
    std::string sceneName, float fadeOutDuration) {
  Engine::Ref<Engine::Scene> fromScene = Scenes().GetActiveScene();
  co_await FadeOutAndAddSceneAsync(std::move(sceneName), fadeOutDuration);
  // Switching to the scene that was active ends here: the add has unloaded it, so nothing is left
  // to revert to.
  if (!fromScene) throw std::logic_error("the scene switched from is gone");
  std::vector<Engine::Ref<Engine::GameObject>> shown;
  for (Engine::GameObject* object : DisableAllObjects(*fromScene)) shown.emplace_back(object);
  ReleaseUnusedAssets();
  co_return Revertable(fromScene, std::move(shown));
}

Engine::Task<> SwitchSceneFading::FadeOutAndReload(float fadeOutDuration) {
  Engine::Ref<Engine::Scene> current = Scenes().GetActiveScene();
  if (!current) throw std::logic_error("no active scene to reload");
  // Read now, because the scene object is gone after the unload.
  const int buildIndex = current->buildIndex();
  co_await ScreenFade().FadeOut(fadeOutDuration);
  co_await Unload(current);
  auto load = Scenes().LoadSceneAsync(buildIndex, Engine::LoadSceneMode::Additive);
  Files::LoadingProgress::Instance().Add(load);
  co_await *load;
  Scenes().SetActiveScene(Scenes().GetSceneByBuildIndex(buildIndex));
  ReleaseUnusedAssets();
}

std::vector<Engine::GameObject*> SwitchSceneFading::DisableAllObjects(Engine::Scene& scene) {
  std::vector<Engine::GameObject*> shown;
  for (Engine::GameObject* object : scene.GetRootObjects()) {
    // Noted before hiding, so that a root already hidden is left out and stays hidden after a
    // Revert.
    if (object->activeInHierarchy()) shown.push_back(object);
    object->SetActive(false);
  }
  return shown;
}

Engine::Task<> SwitchSceneFading::Revertable::Revert() const {
  // Whatever scene is active at this moment is the one unloaded, so it has to be read before the
  // next switch of the active scene.
  Engine::Ref<Engine::Scene> switchedTo = Scenes().GetActiveScene();
  if (!fromScene) throw std::logic_error("the scene to go back to is gone");
  Scenes().SetActiveScene(fromScene.Get());
  // Copied first: the Revertable may not outlive the unload that follows.
  std::vector<Engine::Ref<Engine::GameObject>> objects = shouldActivateObjects;
  // The old objects come back only after this, so the two scenes are not shown together.
  co_await Unload(switchedTo);
  for (const auto& object : objects)
    if (object) object->SetActive(true);
  ReleaseUnusedAssets();
}

}  // namespace Orin
