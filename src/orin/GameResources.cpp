#include "orin/GameResources.h"

#include "orin/battle/HowToPlay.h"

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/files/XmlObjectLoader.h"
#include "orin/config/Config.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/InputSetting.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/LocalizationSetting.h"
#include "orin/localization/TableAsset.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/C.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MixerManager.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SelectDialog.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/CreditWindow.h"
#include "orin/screens/Album.h"
#include "orin/screens/Main.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/Title.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/YesNoDialog.h"

namespace Orin::GameResources {

namespace {

// A story script made by its factory, knowing the name it is stored under.
template <class S>
std::shared_ptr<S> Named() {
  std::shared_ptr<S> script = S::Create();
  if (script) script->name = S::AssetName;
  return script;
}

}  // namespace

void Register(Engine::App& app) {
  auto& scenes = app.scenes();
  // Scenes, in build order.
  scenes.Register(Main::SceneName, Main::Build);
  scenes.Register(Title::SceneName, Title::Build);
  scenes.Register(SpeedBattleChapters::SpeedBattleChapter::SceneName, SpeedBattleChapters::SpeedBattleChapter::Build);
  scenes.Register(SpeedBattles::SpeedBattleSceneName, SpeedBattles::BuildSpeedBattleScene);
  // The persistent scene, loaded beside the first one once it is in.
  SystemScene::Register(app);

  auto& resources = app.resources();
  // Windows, loaded by name and built at the top of the current scene.
  resources.RegisterTemplate(YesNoDialog::AssetName, YesNoDialog::BuildTemplate);
  resources.RegisterTemplate(NoticeDialog::AssetName, NoticeDialog::BuildTemplate);
  resources.RegisterTemplate(SelectDialog::AssetName, SelectDialog::BuildTemplate);
  // The rules card, before a new player's first battle and from the battle's menu and the title.
  resources.RegisterTemplate(SpeedBattles::HowToPlay::WindowName, SpeedBattles::HowToPlay::Build);
  resources.RegisterTemplate(Novel::AssetName, Novel::BuildTemplate);
  resources.RegisterTemplate(ConfigView::WindowName, ConfigView::Build);
  resources.RegisterTemplate(CreditWindow::WindowName, CreditWindow::Build);
  resources.RegisterTemplate(Titles::SelectNovelWindow::WindowName, Titles::SelectNovelWindow::Build);
  resources.RegisterTemplate(Titles::SelectAlbumWindow::WindowName, Titles::SelectAlbumWindow::Build);
  resources.RegisterTemplate(Album::WindowName, Album::Build);
  // Stored XML trees: any .xml file under the assets loads as an XmlObject.
  XmlObjectLoader::Register(resources);
  // Localisation: the table built from the sheets ("TableAsset.json"), the languages it is
  // built for, and the start-up step that loads it.
  resources.RegisterFileType<Localizations::TableAsset>({".json"}, "TableAsset", Localizations::TableAsset::Read);
  resources.Register<LocalizationSetting>("LocalizationSetting", [] { return std::make_shared<LocalizationSetting>(); });
  app.AddStartupHook(Engine::StartupStage::BeforeSceneLoad, Localizations::LocalizationInitializer::Initialize);
  // Keys: the names the confirm and back buttons answer, and the game's key assignment.
  resources.Register<InputSetting>("InputSetting", [] { return std::make_shared<InputSetting>(); });
  resources.Register<KeyAssign>(DefaultKeyAssignName, [] { return MakeDefaultKeyAssign(); });
  // The heroine's expressions ("Portrait"), made from the pictures under assets/portraits.
  Portrait::Register(resources);
  app.AddStartupHook(Engine::StartupStage::BeforeSceneLoad, Portrait::BeforeSceneLoad);
  // The story: the scene before each chapter's battle and the event after it, each with its
  // backdrop, stills, music, sounds and her voices from the files under assets/.
  resources.Register<Novels::BeforeA>(Novels::BeforeA::AssetName, Named<Novels::BeforeA>);
  resources.Register<Novels::A>(Novels::A::AssetName, Named<Novels::A>);
  resources.Register<Novels::BeforeB>(Novels::BeforeB::AssetName, Named<Novels::BeforeB>);
  resources.Register<Novels::B>(Novels::B::AssetName, Named<Novels::B>);
  resources.Register<Novels::BeforeC>(Novels::BeforeC::AssetName, Named<Novels::BeforeC>);
  resources.Register<Novels::C>(Novels::C::AssetName, Named<Novels::C>);
  // The three chapters ("Chapter1" to "Chapter3"): those scripts and the battle's difficulty.
  SpeedBattleChapters::ChapterTask::Register(resources);
  // Sound: the three mixers ("MixerManager", loading from start-up), the game's music pieces
  // and their store.
  resources.Register<MixerManager>("MixerManager", MixerManager::Create);
  app.AddStartupHook(Engine::StartupStage::BeforeSceneLoad, MixerManager::BeforeSceneLoad);
  GameMusic::Register(resources);
  // Settings: "config.json" is read and applied (volumes, text speed, language) once the first
  // scene is in.
  app.AddStartupHook(Engine::StartupStage::AfterSceneLoad, Files::Config::AfterSceneLoad);
}

// The start-up scene hands over to the title at its first frame.
std::string FirstScene() { return Main::SceneName; }

// The interface's effects answer a click at once, so they decode with the asset. The story's
// effects and ambience are long and sit in scripts the title has made but not begun: they
// decode when first played and are let go when nothing plays them.
bool PreloadsAudioData(const std::string& clipName) {
  return clipName.starts_with("sfx/") && !clipName.starts_with("sfx/story/");
}

}  // namespace Orin::GameResources
