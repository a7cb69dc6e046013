#include "orin/ui/SystemScene.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "orin/files/SaveNotice.h"
#include "orin/input/KeyObserver.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/SoundManager.h"
#include "orin/ui/Fade.h"
#include "orin/ui/NowLoading.h"
#include "orin/ui/PopUp.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/WaitClick.h"

namespace Orin {

void SystemScene::Register(Engine::App& app) {
  app.scenes().Register(SceneName, Build);
  app.AddStartupHook(Engine::StartupStage::AfterSceneLoad, EnsureLoaded);
}

void SystemScene::EnsureLoaded() {
  auto& scenes = Engine::App::Current().scenes();
  // Makes repeated calls harmless: a second copy would duplicate every manager and overlay.
  if (scenes.GetSceneByName(SceneName)) return;
  // Additive keeps the first scene active: "System" is only ever a companion.
  scenes.LoadScene(SceneName, Engine::LoadSceneMode::Additive);
}

Engine::GameObject& SystemScene::AddOverlayCanvas(Engine::GameObject& parent, const std::string& name, int sortOrder) {
  Engine::GameObject* object = parent.CreateChild(name);
  auto* canvas = object->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = sortOrder;
  Engine::RectTransform::Of(*object);
  return *object;
}

void SystemScene::Build(Engine::Scene& scene) {
  // The services and overlays run for the whole game: loading a screen alone keeps them.
  scene.SetPersistent(true);
  // A save that fails is told here once, in the player's language.
  Files::SaveNotice::SetHandler([] { PopUp::Create(LocalizationKey(Files::SaveNotice::MessageKey)); });
  Engine::GameObject* root = Engine::GameObject::CreateRoot(scene, "System");
  BuildServices(*root->CreateChild("Services"));
  BuildOverlays(*root);
}

void SystemScene::BuildServices(Engine::GameObject& services) {
  // One line per run-long manager: services.AddComponent<Manager>();
  KeyObserver::Build(services);
  MusicManager::Build(services);
  SoundManager::Build(services);
}

void SystemScene::BuildOverlays(Engine::GameObject& root) {
  Fade::Build(AddOverlayCanvas(root, "Fade", FadeSortOrder));
  NowLoading::Build(AddOverlayCanvas(root, "Loading", LoadingSortOrder));
  // One canvas serves both builders below, so click waiting and notices share a sort order, and
  // their order of building matters.
  Engine::GameObject& popUps = AddOverlayCanvas(root, "PopUp", PopupSortOrder);
  WaitClick::Build(popUps);  // under the notices, which take no clicks
  PopUp::Build(popUps);
  // Needs a canvas of its own, since TopModal deactivates the whole canvas object while nobody
  // holds it.
  TopModal::Build(AddOverlayCanvas(root, "TopModal", BlockerSortOrder));
}

}  // namespace Orin
