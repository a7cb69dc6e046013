// The three chapters end to end, three times over, as the game ships them: the real scenes,
// title, scripts, pictures, voices and music, with the story in automatic mode and the battle
// played by the automatic player, and her in each chapter's outfit throughout. Big steps of the manual clock keep it quick; the sanitizers
// of the CI build find what a run leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "orin/GameResources.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/config/Config.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Setting.h"
#include "orin/sound/MixerManager.h"
#include "orin/ui/NoticeDialog.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using SpeedBattleChapters::ChapterTask;
using SpeedBattleChapters::SpeedBattleChapter;

constexpr double Step = 0.5;

// The files of her pictures on screen: beside the story's text and in the battle's column.
struct Shown {
  std::set<std::string> story, battle;
};

void Look(const Engine::Ref<Engine::Image>& element, std::set<std::string>& into) {
  const Engine::Image* image = element.Get();
  if (image && image->gameObject().activeInHierarchy() && image->sprite()) into.insert(image->sprite()->name());
}

// Plays whatever is on screen: story windows in automatic mode, the battle by itself, and the
// result closed as soon as it shows.
void Play(Engine::App& app, Shown& shown) {
  auto& scenes = app.scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    for (Engine::GameObject* root : scenes.GetSceneAt(i)->GetRootObjects()) {
      if (root->pendingDestroy()) continue;
      if (auto* novel = root->GetComponent<Novel>()) Look(novel->talker, shown.story);
      for (auto* caster : root->GetComponentsInChildren<SpeedBattles::BroadCaster>()) Look(caster->characterImage, shown.battle);
      if (auto* novel = root->GetComponent<Novel>(); novel && !novel->autoMode) novel->OnClickedAutoButton();
      if (auto* notice = root->GetComponent<NoticeDialog>()) notice->OnClicked();
      if (auto* battle = root->GetComponent<SpeedBattle>(); battle && battle->autoPlayer)
        battle->autoPlayer->SetEnabled(true);
    }
  }
}

bool BackAtTitle(Engine::App& app) {
  Engine::Scene* active = app.scenes().GetActiveScene();
  return active && active->name() == SpeedBattleChapter::TitleSceneName &&
         !app.scenes().GetSceneByName(SpeedBattleChapter::SceneName) && !SpeedBattleChapter::task;
}

TEST(ChapterSoak, TheThreeChaptersPlayThroughThreeTimesOver) {
  {
    Testing::TestApp app;
    Engine::WindowModule::Install(*app).SetHeadlessSize(160, 90);
    // No audio module: headless, it would decode and mix every second of music and voice
    // the run plays through (about half an hour of it), which is most of the run's time.
    // The sources, players and clips are still made and dropped as in the game.
    GameResources::Register(*app);
    if (!app->scenes().IsRegistered(SpeedBattleChapter::TitleSceneName))
      app->scenes().Register(SpeedBattleChapter::TitleSceneName,
                             [](Engine::Scene& scene) { Engine::GameObject::CreateRoot(scene, "Title"); });
    app->scenes().Register("Soak", [](Engine::Scene&) {});
    Engine::LogCapture log;
    app->Start("Soak");
    app->RunFrames(2, Step);
    Novels::Setting::normalizedAutoPlaySpeed = 1;

    for (int round = 0; round < 3; ++round) {
      for (const char* name : {ChapterTask::Chapter1, ChapterTask::Chapter2, ChapterTask::Chapter3}) {
        SCOPED_TRACE(std::string(name) + " round " + std::to_string(round + 1));
        auto chapter = Engine::Resources::Load<ChapterTask>(name);
        ASSERT_TRUE(chapter && chapter->beforeBattleScript && chapter->eventScript);
        SpeedBattleChapter::Execute(chapter);
        chapter.reset();
        // Stepped here rather than by RunUntil, which pauses for busy workers: the clips and
        // music loading in the background would turn a few seconds into half a minute.
        bool battled = false;
        bool done = false;
        Shown shown;
        for (int frame = 0; frame < 6000 && !done; ++frame) {
          Play(*app, shown);
          battled = battled || app->scenes().GetSceneByName(SpeedBattles::SpeedBattleSceneName);
          done = battled && BackAtTitle(*app);
          if (!done) app->Step(Step);
        }
        ASSERT_TRUE(done) << "the chapter did not come back to the title";
        // She wears the chapter's outfit beside every line and through the battle.
        const std::string folder = name == std::string(ChapterTask::Chapter2)   ? "portraits/yukata/"
                                   : name == std::string(ChapterTask::Chapter3) ? "portraits/coat/"
                                                                                : "portraits/";
        EXPECT_FALSE(shown.story.empty());
        EXPECT_FALSE(shown.battle.empty());
        for (const auto* files : {&shown.story, &shown.battle})
          for (const std::string& file : *files)
            EXPECT_EQ(file.substr(0, file.rfind('/') + 1), folder) << file;
        EXPECT_EQ(app->scenes().sceneCount(), 2) << "the persistent scene and the title, nothing else";
      }
      EXPECT_TRUE(Files::Prefs::GetBool(Files::SaveData::Key::Chapter1Cleared, false));
      EXPECT_TRUE(Files::Prefs::GetBool(Files::SaveData::Key::Chapter2Cleared, false));
      EXPECT_TRUE(Files::Prefs::GetBool(Files::SaveData::Key::Chapter3Cleared, false));
    }
    for (const Engine::LogLine& line : log.Lines())
      EXPECT_LT(line.level, Engine::LogLevel::Error) << line.text;
  }
  Novels::Setting::normalizedAutoPlaySpeed = 0;
}

}  // namespace
}  // namespace Orin
