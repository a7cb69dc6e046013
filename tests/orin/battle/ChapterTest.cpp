#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleEntryFixture.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/novels/MemoryScript.h"
#include "orin/novels/Novel.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattleChapters::ChapterTask;
using Orin::SpeedBattleChapters::SpeedBattleChapter;

// What the fixture scripts saw; one story window per script they play.
struct Journal {
  std::vector<std::string> played;
  // Taken while the event runs, since a look after the chapter could not tell a save made before
  // the event from one made during it.
  bool savedWhenEventStarted = false;
};

// A short scene: a wait, which plays through by itself.
class Scene : public Orin::Novels::Script {
 public:
  Scene(std::shared_ptr<Journal> journal, std::string name) : journal(std::move(journal)), name(std::move(name)) {}
  std::shared_ptr<Journal> journal;
  std::string name;

 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    journal->played.push_back(name);
    co_yield Wait(0.1f);
  }
};

// An event that clears chapter one as the game's do: the flag, saved at once.
class Event : public Orin::Novels::MemoryScript {
 public:
  explicit Event(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
  std::shared_ptr<Journal> journal;

  // Reads the same flag that Clear sets, so the event counts as unlocked once the chapter has been
  // won.
  bool Unlocked() const override { return Orin::Files::SaveData::Chapter1Cleared(); }
  void Clear() const override { Orin::Files::SaveData::SetChapter1Cleared(true); }
  Orin::LocalizationKey Title() const override { return Orin::LocalizationKey::CreateRaw("1"); }

 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    journal->played.push_back("event");
    // Both parts must hold: the preference file is in the store and the flag reads true. A flag
    // set without a save gives false here.
    journal->savedWhenEventStarted = Engine::PreferenceStore::Current().HasKey(Orin::Files::Prefs::Filename) &&
                                     Orin::Files::Prefs::GetBool(Orin::Files::SaveData::Key::Chapter1Cleared, false);
    co_yield Wait(0.1f);
  }
};

class ChapterTest : public BattleEntry {
 protected:
  ChapterTest() {
    app->scenes().Register(SpeedBattleChapter::SceneName, SpeedBattleChapter::Build);
    app->resources().RegisterTemplate(Orin::Novel::AssetName, Orin::Novel::BuildTemplate);
    chapter->beforeBattleScript = std::make_shared<Scene>(journal, "before");
    chapter->eventScript = std::make_shared<Event>(journal);
    chapter->difficulty = 1;
  }
  // The task is static and would otherwise carry this chapter over into the next test when one
  // ends early.
  ~ChapterTest() override { SpeedBattleChapter::task.reset(); }

  // From the host scene (standing in for the title) into the chapter, up to its battle.
  Orin::SpeedBattle* Begin() {
    // A fixed seed, set before the battle is dealt, gives the same cards on each run.
    Orin::RandomProvider::ResetThreadRandom(24);
    SpeedBattleChapter::Execute(chapter);
    EXPECT_EQ(SpeedBattleChapter::task, chapter);
    return NextBattle();
  }
  bool AtTitle() {
    Engine::Scene* active = app->scenes().GetActiveScene();
    // The title being active is not enough: the chapter scene must also be gone, so a wait on this
    // ends after the unloading.
    return active && active->name() == "Title" && !app->scenes().GetSceneByName(SpeedBattleChapter::SceneName);
  }
  bool Cleared() { return Orin::Files::Prefs::GetBool(Orin::Files::SaveData::Key::Chapter1Cleared, false); }

  // Initialized before the constructor body runs, which hands this same journal to both scripts.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<ChapterTask> chapter = std::make_shared<ChapterTask>();
};

TEST_F(ChapterTest, AWonChapterIsMarkedAndSavedBeforeItsEventThenReturnsToTheTitle) {
  Orin::SpeedBattle* battle = Begin();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(journal->played, std::vector<std::string>{"before"});
  EXPECT_EQ(battle->Difficulty(), 1);
  EXPECT_FALSE(Cleared());

  EndGame(true);
  EXPECT_EQ(ReadAndCloseResult().second, "勝利！");
  ASSERT_TRUE(RunUntil([&] { return AtTitle(); }));
  // Exact equality also fails if a script runs twice or the event comes first.
  EXPECT_EQ(journal->played, (std::vector<std::string>{"before", "event"}));
  EXPECT_TRUE(journal->savedWhenEventStarted);
  EXPECT_TRUE(Cleared());
  EXPECT_EQ(SpeedBattleChapter::task, nullptr);
  // Gives the last story window time to close before checking that none is left.
  app->RunFor(0.6, Frame);
  EXPECT_EQ(Window<Orin::Novel>(), nullptr);
}

TEST_F(ChapterTest, ALossPlaysTheBattleAgainWithoutTheStoryAndQuitReturnsWithNothingMarked) {
  ASSERT_NE(Begin(), nullptr);
  EndGame(false);
  EXPECT_EQ(ReadAndCloseResult().second, "敗北…");
  Orin::SpeedBattle* again = NextBattle();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Difficulty(), 1);
  // The count of losses carries over into the new battle, while the difficulty stays at 1.
  EXPECT_EQ(again->loseCount, 1);
  EXPECT_EQ(journal->played, std::vector<std::string>{"before"}) << "the story is not replayed";

  ClickMenu("QuitButton");
  Opened<Orin::YesNoDialog>();
  // Quitting takes two steps: the button opens a yes/no dialog, and yes leaves the chapter.
  Answer(true);
  ASSERT_TRUE(RunUntil([&] { return AtTitle(); }));
  EXPECT_EQ(journal->played, std::vector<std::string>{"before"}) << "no event";
  EXPECT_FALSE(Cleared());
  EXPECT_FALSE(Engine::PreferenceStore::Current().HasKey(Orin::Files::Prefs::Filename)) << "nothing saved";
}

}  // namespace
}  // namespace BattleTesting
