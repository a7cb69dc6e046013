#include "orin/ui/SwitchSceneFading.h"

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/App.h"
#include "engine/core/AppServices.h"
#include "engine/core/SceneManager.h"
#include "orin/files/LoadingProgress.h"
#include "orin/ui/Fade.h"
#include "orin/ui/TopModal.h"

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

// Scene changes take turns, by ticket, in the order they were asked for; a change whose task
// is let go before or during its turn hands it on. Per app: a test's or a restart's next app
// starts with none under way.
struct Turns {
  std::uint64_t issued = 0;   // tickets handed out
  std::uint64_t serving = 0;  // whose turn it is
  std::set<std::uint64_t> abandoned;  // let go before their turn

  void Next() {
    ++serving;
    while (abandoned.erase(serving)) ++serving;
  }
};

struct TurnsService {
  std::shared_ptr<Turns> turns = std::make_shared<Turns>();
};

// One scene change, from the moment it is asked for to its end. Two at once once left the
// screen black for good: the second took for the scene to leave one that the first had
// already unloaded, failed, and nothing faded in again. So a change waits for the one under
// way, and while it runs the input blocker is held: the scene being left hears no click or
// key that could start another.
class SceneChange {
 public:
  SceneChange() : turns(Engine::AppServices::OfCurrentApp().Get<TurnsService>().turns), ticket(turns->issued++) {}
  SceneChange(const SceneChange&) = delete;
  SceneChange& operator=(const SceneChange&) = delete;
  ~SceneChange() {
    hold.Dispose();
    if (turns->serving == ticket) turns->Next();
    else if (turns->serving < ticket) turns->abandoned.insert(ticket);
  }

  // Whether it may go at once; otherwise it awaits Turn(). Then Begin().
  bool MyTurn() const { return turns->serving == ticket; }
  // Waits for the changes asked for earlier to end.
  Engine::WaitUntil Turn() const {
    return Engine::WaitUntil([turns = turns, ticket = ticket] { return turns->serving == ticket; });
  }
  void Begin() { hold = TopModal::Hold(); }

 private:
  std::shared_ptr<Turns> turns;
  std::uint64_t ticket;
  TopModal::Handler hold;
};

Engine::Task<> Unload(Engine::Ref<Engine::Scene> scene) {
  if (!scene) throw std::logic_error("the scene to unload is gone");
  co_await *Scenes().UnloadSceneAsync(scene.Get());
}

}  // namespace

namespace {
Engine::Task<> AddScene(std::string sceneName, float fadeOutDuration) {
  Engine::Task<> fadeOut = ScreenFade().FadeOut(fadeOutDuration);
  if (Engine::Scene* loaded = Scenes().GetSceneByName(sceneName)) co_await Unload(loaded);
  auto load = Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  Files::LoadingProgress::Instance().Add(load);
  load->allowSceneActivation = false;
  co_await fadeOut;
  load->allowSceneActivation = true;
  co_await *load;
  Scenes().SetActiveScene(Scenes().GetSceneByName(sceneName));
}
}  // namespace

Engine::Task<> SwitchSceneFading::FadeOutAndAddSceneAsync(std::string sceneName, float fadeOutDuration) {
  SceneChange change;
  if (!change.MyTurn()) co_await change.Turn();
  change.Begin();
  co_await AddScene(std::move(sceneName), fadeOutDuration);
}

Engine::Task<> SwitchSceneFading::FadeOutAndSwitchSceneAsync(std::string sceneName, float fadeOutDuration) {
  SceneChange change;
  if (!change.MyTurn()) co_await change.Turn();
  change.Begin();
  Engine::Ref<Engine::Scene> previous = Scenes().GetActiveScene();
  co_await AddScene(std::move(sceneName), fadeOutDuration);
  // Switching to the scene that was active reloads it: the old one has gone already.
  if (previous) co_await Unload(previous);
  ReleaseUnusedAssets();
}

Engine::Task<SwitchSceneFading::Revertable> SwitchSceneFading::FadeOutAndSwitchSceneAsRevertableAsync(
    std::string sceneName, float fadeOutDuration) {
  SceneChange change;
  if (!change.MyTurn()) co_await change.Turn();
  change.Begin();
  Engine::Ref<Engine::Scene> fromScene = Scenes().GetActiveScene();
  co_await AddScene(std::move(sceneName), fadeOutDuration);
  if (!fromScene) throw std::logic_error("the scene switched from is gone");
  std::vector<Engine::Ref<Engine::GameObject>> shown;
  for (Engine::GameObject* object : DisableAllObjects(*fromScene)) shown.emplace_back(object);
  ReleaseUnusedAssets();
  co_return Revertable(fromScene, std::move(shown));
}

Engine::Task<> SwitchSceneFading::FadeOutAndReload(float fadeOutDuration) {
  SceneChange change;
  if (!change.MyTurn()) co_await change.Turn();
  change.Begin();
  Engine::Ref<Engine::Scene> current = Scenes().GetActiveScene();
  if (!current) throw std::logic_error("no active scene to reload");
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
  // Copied first: the Revertable may not outlive the unload that follows, nor the wait.
  Engine::Ref<Engine::Scene> from = fromScene;
  std::vector<Engine::Ref<Engine::GameObject>> objects = shouldActivateObjects;
  SceneChange change;
  if (!change.MyTurn()) co_await change.Turn();
  change.Begin();
  Engine::Ref<Engine::Scene> switchedTo = Scenes().GetActiveScene();
  if (!from) throw std::logic_error("the scene to go back to is gone");
  Scenes().SetActiveScene(from.Get());
  co_await Unload(switchedTo);
  for (const auto& object : objects)
    if (object) object->SetActive(true);
  ReleaseUnusedAssets();
}

}  // namespace Orin
