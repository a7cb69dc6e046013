#include "orin/GameResources.h"

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/assets/Resources.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/LocalizationSetting.h"
#include "orin/localization/TableAsset.h"
#include "orin/SampleScene.h"
#include "orin/battle/SpeedBattleScene.h"

namespace Orin::GameResources {

void Register(Engine::App& app) {
  auto& scenes = app.scenes();
  // Scenes, in build order.
  SampleScene::Register(app);
  scenes.Register(SpeedBattles::SpeedBattleSceneName, SpeedBattles::BuildSpeedBattleScene);
  scenes.Register("Boot", [](Engine::Scene&) {});

  auto& resources = app.resources();
  // Localisation: the table built from the sheets ("TableAsset.json"), the languages it is
  // built for, and the start-up step that loads it.
  resources.RegisterFileType<Localizations::TableAsset>({".json"}, "TableAsset", Localizations::TableAsset::Read);
  resources.Register<LocalizationSetting>("LocalizationSetting", [] { return std::make_shared<LocalizationSetting>(); });
  app.AddStartupHook(Engine::StartupStage::BeforeSceneLoad, Localizations::LocalizationInitializer::Initialize);
}

// Until the title screen exists, the game opens straight into a battle against the AI.
std::string FirstScene() { return SpeedBattles::SpeedBattleSceneName; }

}  // namespace Orin::GameResources
