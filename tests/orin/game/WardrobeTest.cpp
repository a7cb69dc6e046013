// Her outfits and glasses as the game ships them: every picture a chapter's scripts show is
// there in the chapter's outfit, with and without her glasses; a replayed event wears its
// chapter's outfit; the settings' glasses toggle dresses the pictures on screen at once and
// is kept for the next run.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "orin/GameResources.h"
#include "orin/battle/ChapterTask.h"
#include "orin/config/Config.h"
#include "orin/novels/ChangeImage.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/MemoryScript.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/novels/Talk.h"
#include "orin/novels/Wardrobe.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/SelectNovelWindow.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using SpeedBattleChapters::ChapterTask;

// What a shown picture's file says she wears.
bool InOutfit(const std::string& file, Outfit outfit) {
  const bool yukata = file.find("/yukata/") != std::string::npos;
  const bool coat = file.find("/coat/") != std::string::npos;
  switch (outfit) {
    case Outfit::Yukata: return yukata;
    case Outfit::Coat: return coat;
    case Outfit::Uniform: break;
  }
  return !yukata && !coat;
}

bool WithGlasses(const std::string& file) { return file.ends_with("_glasses"); }

std::string FileOf(const std::shared_ptr<Engine::Sprite>& sprite) { return sprite ? sprite->name() : "(none)"; }

class WardrobeTest : public ::testing::Test {
 protected:
  WardrobeTest() { Prepare(); }
  // The game started again on the same data folder.
  void Restart() {
    app.Restart();
    Prepare();
  }
  void Prepare() {
    Engine::WindowModule::Install(*app).SetHeadlessSize(640, 360);
    Engine::AudioModule::Install(*app);
    GameResources::Register(*app);
    app.LoadEmptyScene();
  }

  template <class T>
  T* Find() {
    auto& scenes = app->scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
      for (Engine::GameObject* root : scenes.GetSceneAt(i)->GetRootObjects())
        if (!root->pendingDestroy())
          for (T* t : root->GetComponentsInChildren<T>()) return t;
    return nullptr;
  }

  // Runs until the story window shows her beside the text; her picture's file.
  std::string TalkerShown() {
    for (int frame = 0; frame < 400; ++frame) {
      Novel* novel = Find<Novel>();
      Engine::Image* talker = novel ? novel->talker.Get() : nullptr;
      if (talker && talker->gameObject().activeInHierarchy() && talker->sprite()) return FileOf(talker->sprite());
      app->Step(0.05);
    }
    return "(nothing shown)";
  }

  Testing::TestApp app;
  Testing::PointerInput pointer{*app};
};

Engine::Vector2 CentreOf(const Engine::Component& c) {
  auto corners = Engine::RectTransform::Of(c.gameObject()).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(WardrobeTest, EveryPictureAScriptShowsIsThereInItsChaptersOutfitWithAndWithoutGlasses) {
  Engine::LogCapture log;
  const struct {
    const char* chapter;
    Outfit outfit;
  } chapters[] = {{ChapterTask::Chapter1, Outfit::Uniform}, {ChapterTask::Chapter2, Outfit::Yukata},
                  {ChapterTask::Chapter3, Outfit::Coat}};
  for (const auto& c : chapters) {
    auto chapter = Engine::Resources::Load<ChapterTask>(c.chapter);
    ASSERT_TRUE(chapter && chapter->beforeBattleScript && chapter->eventScript);
    EXPECT_EQ(chapter->outfit, c.outfit) << c.chapter;
    for (const std::shared_ptr<Novels::Script>& script : {chapter->beforeBattleScript,
                                                          std::shared_ptr<Novels::Script>(chapter->eventScript)}) {
      const Novels::CompiledScript compiled = script->Compile();
      for (const Novels::CommandPtr& command : compiled.commands()) {
        std::shared_ptr<Novels::INovelImage> shown;
        if (auto* talk = dynamic_cast<Novels::Talk*>(command.get())) shown = talk->Talker();
        if (auto* change = dynamic_cast<Novels::ChangeImage*>(command.get())) shown = change->Image();
        auto picture = std::dynamic_pointer_cast<CharacterImage>(shown);
        if (!picture) continue;
        Wardrobe::Wear(c.outfit);
        for (bool glasses : {false, true}) {
          Wardrobe::SetGlasses(glasses);
          const std::string file = FileOf(picture->Sprite());
          SCOPED_TRACE(std::string(c.chapter) + ": " + file);
          ASSERT_TRUE(picture->Sprite());
          if (picture->followsOutfit) {
            EXPECT_TRUE(InOutfit(file, c.outfit));
            EXPECT_EQ(WithGlasses(file), glasses);
          } else {
            // a still wears its own clothes; one that shows her face has her glasses too
            const std::string still = file.substr(file.rfind('/') + 1);
            const bool face =
                Novels::StoryAssets::ShowsHerFace(WithGlasses(still) ? still.substr(0, still.size() - 8) : still);
            EXPECT_EQ(WithGlasses(file), glasses && face);
          }
        }
      }
    }
  }
  EXPECT_FALSE(log.Contains("missing picture"));
  EXPECT_FALSE(log.Contains("missing portrait"));
}

TEST_F(WardrobeTest, AReplayedEventWearsItsChaptersOutfitAndTheGlassesToggleDressesItAtOnce) {
  auto chapter2 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter2);
  ASSERT_TRUE(chapter2 && chapter2->eventScript);
  std::shared_ptr<const Novels::Script> event = chapter2->eventScript;
  auto replay = Titles::SelectNovelWindow::Replay(event, chapter2->outfit);
  replay.Forget();
  const std::string before = TalkerShown();
  EXPECT_TRUE(InOutfit(before, Outfit::Yukata)) << before;
  EXPECT_FALSE(WithGlasses(before)) << before;

  // The settings open over the story and the toggle is clicked, as a player does.
  Engine::Resources::Load<Engine::Template>(ConfigView::WindowName)->Instantiate();
  app->RunFrames(20);
  ConfigView* view = Find<ConfigView>();
  ASSERT_TRUE(view && view->glassesToggle);
  pointer.Click(CentreOf(*view->glassesToggle));
  app->RunFrames(2);
  EXPECT_TRUE(view->glassesToggle->isOn());
  Novel* novel = Find<Novel>();
  ASSERT_TRUE(novel && novel->talker);
  const std::string now = FileOf(novel->talker->sprite());
  EXPECT_TRUE(InOutfit(now, Outfit::Yukata)) << now;
  EXPECT_TRUE(WithGlasses(now)) << now;

  // Closing the settings stores them; the next run reads her glasses back.
  pointer.Click(CentreOf(*view->gameObject().Find("Window/CloseButton")->GetComponent<Engine::Button>()));
  app->RunFrames(20);
  Restart();
  EXPECT_TRUE(Files::Config::Instance().Glasses());
  EXPECT_TRUE(Wardrobe::Glasses());
  EXPECT_TRUE(WithGlasses(FileOf(Portrait::通常()->Sprite())));
}

}  // namespace
}  // namespace Orin
