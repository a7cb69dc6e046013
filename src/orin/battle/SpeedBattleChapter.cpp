#include "orin/battle/SpeedBattleChapter.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/novels/MemoryScript.h"
#include "orin/novels/Novel.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"
#include "orin/ui/SwitchSceneFading.h"

namespace Orin::SpeedBattleChapters {

namespace {
constexpr float SwitchFadeOut = 0.5f;
}

std::shared_ptr<ChapterTask> SpeedBattleChapter::task;
std::int32_t SpeedBattleChapter::wonChapter = 0;

void SpeedBattleChapter::Execute(std::shared_ptr<ChapterTask> chapter) {
  task = std::move(chapter);
  SwitchSceneFading::FadeOutAndSwitchSceneAsync(SceneName, SwitchFadeOut).Forget();
}

void SpeedBattleChapter::Build(Engine::Scene& scene) {
  // The story windows open over a quiet table; the screen is faded out whenever no window is.
  Ui::BuildRoot(scene, Ui::Canvas(SceneName).Child(Ui::Image("Table", Style::FeltShade).Fill()))
      ->AddComponent<SpeedBattleChapter>();
}

void SpeedBattleChapter::Start() { StartTask(Run()).Forget(); }

Engine::Task<> SpeedBattleChapter::Run() {
  const std::shared_ptr<ChapterTask> chapter = task;
  if (!chapter) {
    Engine::Log::Warning("no chapter to play");
    LoadTitle();
    co_return;
  }
  Wardrobe::Wear(chapter->outfit);
  co_await Play(chapter->beforeBattleScript);

  const SpeedBattle::Result result = co_await SpeedBattle::Execute(chapter->difficulty, chapter->number);
  if (result == SpeedBattle::Result::ReturnToTitle) {
    LoadTitle();
    co_return;
  }

  // The one place a won battle is recorded, saved before the event begins.
  if (chapter->eventScript) chapter->eventScript->Clear();
  co_await Play(chapter->eventScript);
  task.reset();
  wonChapter = chapter->number;
  LoadTitle();
}

Engine::Task<> SpeedBattleChapter::Play(std::shared_ptr<Novels::Script> script) {
  if (!script) co_return;
  Engine::Ref<Novel> novel = co_await Novel::Instantiate();
  if (!novel) co_return;
  co_await novel->Show(*script, false);
}

void SpeedBattleChapter::LoadTitle() {
  // Not bound to this scene: the switch unloads it.
  SwitchSceneFading::FadeOutAndSwitchSceneAsync(TitleSceneName, SwitchFadeOut).Forget();
}

}  // namespace Orin::SpeedBattleChapters
