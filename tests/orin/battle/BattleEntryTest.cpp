/*
 * Plays battles through from SpeedBattle::Execute to the result its task delivers, with the scene
 * loads, dialogs, fades and music in between. A test opens a battle, waits for its first frame
 * with NextBattle, then ends the game by emptying one side's cards or clicks through the menu. A
 * loss or a confirmed retry brings a new battle under the same pending task, while a win or a
 * confirmed quit completes it. Tests that open several battles wait for that completion before
 * starting the next one. Time moves only when a test steps the clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleEntryFixture.h"
#include "BattleFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/SpeedAI.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/InterfaceSounds.h"
#include "orin/sound/SoundManager.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/MusicStore.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattle;
using Result = Orin::SpeedBattle::Result;

class BattleEntryTest : public BattleEntry {
 protected:
  // Opens a battle from the host scene as the chapter does; `lostCount` stands for earlier
  // attempts, so the menu's auto button can be reached without losing first.
  SpeedBattle* Open(int difficulty, int lostCount = 0) {
    // Seeded before Execute, so that whatever draws on this thread's random numbers starts from
    // the same state in each run and after each Open.
    Orin::RandomProvider::ResetThreadRandom(20261224);
    execution = SpeedBattle::Execute(difficulty);
    // The builder exists only between Execute and the battle's start, and NextBattle waits until
    // it is gone, so the count has to be written here, before the first step. With 0 the builder
    // is left as Execute made it.
    if (lostCount) SpeedBattle::builder->lostCount = lostCount;
    return NextBattle();
  }
  // Empty until a test starts a battle. Assigning a new task drops the previous one, so its result
  // has to be read first.
  std::optional<Engine::Task<Result>> execution;
};

TEST_F(BattleEntryTest, ALostGameShowsTheResultAndDealsAgainAtTheSameDifficulty) {
  SpeedBattle* first = Open(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Difficulty(), 2);
  EXPECT_EQ(first->loseCount, 0);
  EXPECT_EQ(app->scenes().GetActiveScene()->name(), Orin::SpeedBattles::SpeedBattleSceneName);
  ASSERT_NE(HostRoot(), nullptr) << "the chapter's scene stays loaded";
  EXPECT_FALSE(HostRoot()->activeSelf()) << "and hidden";
  // Kept as card ids, since the first battle's own cards cannot be asked once its scene has been
  // replaced.
  const std::vector<int> firstDeal = AllyHands();

  // False empties her hand and stock, not the player's: she has played everything, so the player
  // has lost.
  EndGame(false);
  EXPECT_EQ(ReadAndCloseResult(), std::make_pair(std::string("終了"), std::string("敗北…")));
  SpeedBattle* second = NextBattle();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Difficulty(), 2);
  // The count outlives the reload: 0 in the first battle, 1 in the one that follows the loss.
  EXPECT_EQ(second->loseCount, 1);
  EXPECT_FALSE(second->finished);
  EXPECT_NE(AllyHands(), firstDeal) << "a new deal";
  EXPECT_FALSE(execution->IsCompleted());
  EXPECT_FALSE(HostRoot()->activeSelf()) << "the story is not shown again";
}

// A card lifted off the table sounds as it leaves, and the result sounds as it is shown.
TEST_F(BattleEntryTest, APickUpALossAndAWinEachPlayTheirEffect) {
  Engine::AudioModule::Install(*app);
  std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
  for (const char* name : {Orin::InterfaceSounds::CardPick, Orin::InterfaceSounds::Win, Orin::InterfaceSounds::Lose}) {
    // 24000 mono samples at 48000 a second last half a second. The 0.6 second runs below are
    // longer than that, so an earlier effect has ended before the next one is checked.
    auto clip = Engine::AudioClip::Create(name, std::vector<float>(24000, 0.2f), 1, 48000);
    clips[name] = clip;
    // The resource hands out the very clip kept in the map, so asking whether that clip is playing
    // recognises the sound the game started.
    app->resources().Register<Engine::AudioClip>(name, [clip] { return clip; });
  }
  auto playing = [&](const char* name) { return Orin::SoundManager::Instance()->IsPlaying(clips[name]); };
  SpeedBattle* battle = Open(0);
  ASSERT_NE(battle, nullptr);
  // With her side switched off, the table changes only through this test's drag and the ended
  // games.
  battle->gameObject().GetComponent<Orin::SpeedBattles::SpeedAI>()->SetEnabled(false);
  const Engine::Vector2 hand = battle->allyHands[0].Get()->transform().position().xy();
  EXPECT_FALSE(playing(Orin::InterfaceSounds::CardPick));
  pointer.Down(hand);
  pointer.Move(hand + Engine::Vector2{0, 60});
  pointer.Move(hand + Engine::Vector2{0, 120});
  app->Step(Frame);
  EXPECT_TRUE(playing(Orin::InterfaceSounds::CardPick)) << "the drag's start";
  pointer.Up(hand + Engine::Vector2{0, 120});
  app->RunFor(0.6, Frame);

  EndGame(false);
  // Waits for the window itself and not through Opened, which would run another 0.15 seconds, so
  // the sound is checked as the result appears.
  ASSERT_TRUE(RunUntil([&] { return Window<Orin::NoticeDialog>() != nullptr; }));
  EXPECT_TRUE(playing(Orin::InterfaceSounds::Lose));
  EXPECT_FALSE(playing(Orin::InterfaceSounds::Win));
  ReadAndCloseResult();
  ASSERT_NE(NextBattle(), nullptr);
  app->RunFor(0.6, Frame);
  EndGame(true);
  ASSERT_TRUE(RunUntil([&] { return Window<Orin::NoticeDialog>() != nullptr; }));
  EXPECT_TRUE(playing(Orin::InterfaceSounds::Win));
}

// Losses and retries raise the same counter. The button is checked before each step, at counts 0,
// 1 and 2, where it must be hidden, and again after the third step, at count 3, where it must
// show.
TEST_F(BattleEntryTest, ThreeLossesOrRetriesInAnyMixShowTheAutoButtonOnTheFourthAttempt) {
  const std::vector<std::vector<std::string>> mixes = {
      {"lose", "lose", "lose"}, {"retry", "lose", "retry"}, {"retry", "retry", "retry"}};
  for (const auto& mix : mixes) {
    SCOPED_TRACE(mix[0] + "," + mix[1] + "," + mix[2]);
    SpeedBattle* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    for (const std::string& step : mix) {
      EXPECT_FALSE(AutoButtonShown()) << "attempt " << battle->loseCount + 1;
      if (step == "lose") {
        EndGame(false);
        EXPECT_EQ(ReadAndCloseResult().second, "敗北…");
      } else {
        ClickMenu("RetryButton");
        // Opened also runs past the window's opening animation, so the click in Answer meets a
        // button that has come to rest.
        Opened<Orin::YesNoDialog>();
        EXPECT_EQ(Window<Orin::YesNoDialog>()->message->text(), "やり直しますか？");
        Answer(true);
      }
      battle = NextBattle();
      ASSERT_NE(battle, nullptr);
    }
    EXPECT_EQ(battle->loseCount, 3);
    EXPECT_EQ(battle->Difficulty(), 1);
    EXPECT_TRUE(AutoButtonShown());

    // Leave through the menu, back to the host scene for the next mix.
    ClickMenu("QuitButton");
    Opened<Orin::YesNoDialog>();
    Answer(true);
    // The task must finish before the next mix, whose Open puts a new one in its place.
    ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }));
    EXPECT_EQ(execution->Result(), Result::ReturnToTitle);
  }
}

TEST_F(BattleEntryTest, QuitFadesOutAndBringsTheChapterBackWithReturnToTitle) {
  SpeedBattle* battle = Open(0);
  ASSERT_NE(battle, nullptr);
  ClickMenu("QuitButton");
  Orin::YesNoDialog* dialog = Opened<Orin::YesNoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption->text(), "確認");
  EXPECT_EQ(dialog->message->text(), "タイトルに戻ります");
  EXPECT_EQ(dialog->yesLabel->text(), "yes");
  EXPECT_EQ(dialog->noLabel->text(), "no");
  Answer(true);
  // A fifth of the way into the one-second fade: the battle already counts as finished, but the
  // screen is only partly covered and the task is still pending.
  app->RunFor(0.2, Frame);
  EXPECT_TRUE(Battle()->finished);
  ASSERT_FALSE(execution->IsCompleted()) << "the screen fades out over a second first";
  EXPECT_GT(Orin::Fade::Instance()->Alpha(), 0);
  EXPECT_LT(Orin::Fade::Instance()->Alpha(), 1);

  // The limit is 2 seconds instead of the usual 20, so a quit that takes much longer than its fade
  // fails here.
  ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }, 2));
  EXPECT_EQ(execution->Result(), Result::ReturnToTitle);
  EXPECT_EQ(Battle(), nullptr) << "the battle scene is gone";
  EXPECT_EQ(app->scenes().GetActiveScene()->name(), HostScene);
  EXPECT_TRUE(HostRoot()->activeSelf());
  EXPECT_EQ(Orin::Fade::Instance()->Alpha(), 1) << "the screen stays covered for what comes next";
}

TEST_F(BattleEntryTest, AWinIsDeliveredOnceTheResultIsClosed) {
  SpeedBattle* battle = Open(0);
  ASSERT_NE(battle, nullptr);
  EndGame(true);
  Orin::NoticeDialog* notice = Opened<Orin::NoticeDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message->text(), "勝利！");
  // No input for a second and a half shows that the notice does not close, or deliver the win, by
  // itself.
  app->RunFor(1.5, Frame);
  EXPECT_FALSE(execution->IsCompleted()) << "the result waits for the player";
  EXPECT_EQ(ReadAndCloseResult().first, "終了");
  ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }, 2));
  EXPECT_EQ(execution->Result(), Result::Win);
  EXPECT_EQ(Battle(), nullptr);
  EXPECT_TRUE(HostRoot()->activeSelf());
}

// A question left open when the game ends must not act any more, or the attempt would be counted
// twice or the battle left before its result is shown. Both questions that leave or restart the
// battle are tried.
TEST_F(BattleEntryTest, YesAfterTheGameHasEndedDoesNothing) {
  for (const char* button : {"RetryButton", "QuitButton"}) {
    SCOPED_TRACE(button);
    SpeedBattle* battle = Open(0);
    ASSERT_NE(battle, nullptr);
    ClickMenu(button);
    Engine::Ref<Orin::YesNoDialog> question = Opened<Orin::YesNoDialog>();
    ASSERT_TRUE(question);
    // The game ends while the question is open; its result is on its way.
    EndGame(false);
    // EndGame only empties the cards and refreshes the table; the battle notices the end in this
    // frame and marks itself finished.
    app->Step(Frame);
    EXPECT_TRUE(battle->finished);
    // The result's window holds the pointer back while it loads: the answer comes from the
    // question's own button handler.
    question->OnClickedPositiveButton();
    // Gives a retry or quit that was wrongly accepted time to show itself before the checks.
    app->RunFor(0.3, Frame);
    EXPECT_EQ(battle->loseCount, 0) << "the retry did not count";
    EXPECT_EQ(Battle(), battle) << "nothing reloaded";
    EXPECT_FALSE(execution->IsCompleted()) << "nothing delivered";

    // The game's own end carries on: the loss is counted once.
    EXPECT_EQ(ReadAndCloseResult().second, "敗北…");
    battle = NextBattle();
    ASSERT_NE(battle, nullptr);
    // Exactly 1: a retry that had slipped through would have made it 2.
    EXPECT_EQ(battle->loseCount, 1);
    EXPECT_FALSE(execution->IsCompleted());

    ClickMenu("QuitButton");
    Opened<Orin::YesNoDialog>();
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }));
  }
}

TEST_F(BattleEntryTest, NoLeavesTheBattleAsItWas) {
  // Three earlier losses bring up the auto button, so all three menu questions can be refused in
  // one battle.
  SpeedBattle* battle = Open(0, 3);
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(AutoButtonShown());
  // Her moves would alter the table by themselves. With her side off, a changed hand or stock can
  // only come from the refused question.
  battle->gameObject().GetComponent<Orin::SpeedBattles::SpeedAI>()->SetEnabled(false);
  const std::vector<int> deal = AllyHands();
  const std::size_t stock = battle->game().ally.stockPile.size();
  for (const char* button : {"RetryButton", "QuitButton", "AutoButton"}) {
    SCOPED_TRACE(button);
    ClickMenu(button);
    ASSERT_NE(Opened<Orin::YesNoDialog>(), nullptr);
    Answer(false);
    app->RunFor(0.6, Frame);
    EXPECT_EQ(Window<Orin::YesNoDialog>(), nullptr);
    EXPECT_EQ(Battle(), battle);
    EXPECT_FALSE(battle->finished);
    EXPECT_EQ(battle->loseCount, 3);
    EXPECT_FALSE(battle->autoPlayer->enabled());
    EXPECT_EQ(AllyHands(), deal);
    EXPECT_EQ(battle->game().ally.stockPile.size(), stock);
    EXPECT_FALSE(execution->IsCompleted());
    // An alpha of 0 shows that no fade was started, as a quit would have done.
    EXPECT_EQ(Orin::Fade::Instance()->Alpha(), 0);
  }
}

TEST_F(BattleEntryTest, AutoPlaysThePlayersSideSilentlyAndEndsWithTheUsualResult) {
  SpeedBattle* battle = Open(0, 3);
  ASSERT_NE(battle, nullptr);
  const std::size_t stock = battle->game().ally.stockPile.size();
  auto* recorder = battle->gameObject().AddComponent<RecordingBroadCaster>();
  // The battle and her AI each hold their own reference to the commentator, so both are pointed at
  // the recorder; otherwise the calls made through the other one would go uncounted.
  battle->broadCaseter = recorder;
  battle->GetComponent<Orin::SpeedBattles::SpeedAI>()->broadCaster = recorder;
  ClickMenu("AutoButton");
  Orin::YesNoDialog* dialog = Opened<Orin::YesNoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->message->text(), "オートでノエラを倒します");
  Answer(true);
  app->RunFor(0.3, Frame);
  EXPECT_TRUE(battle->autoPlayer->enabled());
  EXPECT_LT(battle->game().ally.stockPile.size(), stock) << "the player's cards move by themselves";
  // She keeps playing at her own pace, so the game lasts a while: larger steps get there.
  ASSERT_TRUE(app->RunUntil([&] { return battle->game().Result().has_value(); }, 3000, 0.05));

  EXPECT_EQ(ReadAndCloseResult(), std::make_pair(std::string("終了"), std::string("勝利！")));
  // Silent means that the player's automatic discards and spits draw no remark, while the win at
  // the end is still announced, once.
  EXPECT_EQ(recorder->Count("OnAllyDiscarded"), 0);
  EXPECT_EQ(recorder->Count("OnSpit"), 0);
  EXPECT_EQ(recorder->Count("OnAllyWon"), 1);
  ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }, 2));
  EXPECT_EQ(execution->Result(), Result::Win);
}

TEST_F(BattleEntryTest, TheBattleMusicStartsAtTheFirstFrameAsTheStoryMusicFadesOverASecond) {
  Engine::AudioModule::Install(*app);
  auto piece = [](const std::string& name) {
    // Four seconds of sound, so the story piece cannot run out during the one-second fade being
    // measured.
    auto clip = Engine::AudioClip::Create(name, std::vector<float>(48000 * 4, 0.2f), 1, 48000);
    return std::make_shared<Orin::Music>(name, clip, true, 1.0f);
  };
  auto story = piece(Orin::GameMusic::Story), battleMusic = piece(Orin::GameMusic::Battle);
  Orin::MusicManager* music = Orin::MusicManager::Instance();
  music->SetMusicStore(std::make_shared<Orin::MusicStore>(std::vector{story, battleMusic}));
  music->Play(story, 1);
  app->Step(Frame);
  auto* source = music->gameObject().GetComponent<Engine::AudioSource>();
  ASSERT_TRUE(source->isPlaying());

  execution = SpeedBattle::Execute(0);
  // Stops as soon as the battle's controller can be found, which may be before its first frame; up
  // to then the story music must be untouched.
  ASSERT_TRUE(RunUntil([&] { return Battle() != nullptr; }));
  EXPECT_EQ(music->CurrentMusic(), story) << "the story plays on while the battle loads";
  EXPECT_FALSE(music->fadingOut());
  // False skips the wait for the fade-in, which would use up part of the music's fade before it
  // could be measured.
  ASSERT_NE(NextBattle(false), nullptr);
  EXPECT_EQ(music->CurrentMusic(), battleMusic) << "asked for at the battle's first frame";
  EXPECT_TRUE(music->fadingOut());
  app->RunFor(0.5, Frame);
  // CurrentMusic already names the battle piece, but the source keeps the story's clip until its
  // fade is over. Halfway through the second the volume is near 0.5; after 0.5 + 0.55 = 1.05
  // seconds the clip has changed.
  EXPECT_EQ(source->clip(), story->Asset());
  EXPECT_NEAR(source->volume(), 0.5f, 0.05f);
  app->RunFor(0.55, Frame);
  EXPECT_EQ(source->clip(), battleMusic->Asset());
  EXPECT_TRUE(source->isPlaying());
}

// The last chapter's match has its own, more driven piece; every other battle the usual one.
TEST_F(BattleEntryTest, TheLastChaptersMatchPlaysTheDrivenBattleMusic) {
  // No audio module is installed here: the test compares only which piece is current, so a tenth
  // of a second of sound is enough.
  auto piece = [](const std::string& name) {
    auto clip = Engine::AudioClip::Create(name, std::vector<float>(4800, 0.2f), 1, 48000);
    return std::make_shared<Orin::Music>(name, clip, true, 1.0f);
  };
  auto usual = piece(Orin::GameMusic::Battle), last = piece(Orin::GameMusic::BattleFinal);
  Orin::MusicManager* music = Orin::MusicManager::Instance();
  music->SetMusicStore(std::make_shared<Orin::MusicStore>(std::vector{usual, last}));
  const struct {
    int chapter;
    std::shared_ptr<Orin::Music> expected;
  } cases[] = {{1, usual}, {2, usual}, {3, last}, {0, usual}};
  // Chapter 0 comes after chapter 3 on purpose of the order: the usual piece has to return once
  // the driven one has played.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    execution = SpeedBattle::Execute(c.chapter == 3 ? 2 : 0, c.chapter);
    ASSERT_NE(NextBattle(), nullptr);
    EXPECT_EQ(music->CurrentMusic(), c.expected);
    ClickMenu("QuitButton");
    ASSERT_NE(Opened<Orin::YesNoDialog>(), nullptr);
    Answer(true);
    // Quitting completes the task and removes the battle, so the next case starts again from the
    // host scene.
    ASSERT_TRUE(RunUntil([&] { return execution->IsCompleted(); }, 3));
  }
}

}  // namespace
}  // namespace BattleTesting
