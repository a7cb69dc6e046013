// The end of a game as the player sees it: the result over the dimmed table with the game's
// figures under it, and the figures kept in the player's records across a restart.
#include <gtest/gtest.h>

#include <string>

#include "BattleEntryFixture.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedAI.h"
#include "orin/files/GameRecords.h"
#include "orin/files/Prefs.h"
#include "TestTexts.h"

namespace BattleTesting {
namespace {

using Orin::Files::GameRecords;
using Orin::SpeedBattle;

class BattleResultTest : public BattleEntry {
 protected:
  BattleResultTest() {
    Orin::Files::Prefs::Unload();
    UseTexts({"Result.Time {time}", "Result.Cards {ally} {enemy}", "Result.Spits {spits}", "Result.Run {run}"});
  }
  ~BattleResultTest() override { Orin::Files::Prefs::Unload(); }

  SpeedBattle* Open(int chapter) {
    Orin::RandomProvider::ResetThreadRandom(20261231);
    execution = SpeedBattle::Execute(0, chapter);
    SpeedBattle* battle = NextBattle();
    if (battle) battle->gameObject().GetComponent<Orin::SpeedBattles::SpeedAI>()->SetEnabled(false);
    return battle;
  }
  void DragCard(Orin::CardRenderer* from, Orin::CardRenderer* to) {
    pointer.Drag(from->transform().position().xy(), to->transform().position().xy());
  }
  std::optional<Engine::Task<SpeedBattle::Result>> execution;
};

TEST_F(BattleResultTest, AWonGameShowsItsFiguresAndKeepsThemAcrossARestart) {
  SpeedBattle* battle = Open(1);
  ASSERT_NE(battle, nullptr);
  const double started = battle->figures.startedAt;
  auto& game = battle->game();
  // Her side: two cards played earlier in this game, as the opponent counts them.
  battle->figures.EnemyPlayed();
  battle->figures.EnemyPlayed();

  // Three cards of the player's in quick succession, then a pause, then the last one: the
  // longest run is the three.
  FillPlayer(game.ally, {5, 4, 3, 9}, {});  // 6♣ 5♣ 4♣ 10♣ onto a 7; then the J
  FillPlayer(game.enemy, {26, 27, 28, 29}, {30});
  game.discardPiles[0].assign({Orin::Card(6)});
  game.discardPiles[1].assign({Orin::Card(10)});
  battle->Refresh();
  for (int i = 0; i < 3; ++i) {
    DragCard(battle->allyHands[static_cast<std::size_t>(i)].Get(), battle->discardPiles[0].Get());
    app->RunFor(0.5, Frame);
  }
  app->RunFor(1.5, Frame);
  DragCard(battle->allyHands[3].Get(), battle->discardPiles[1].Get());  // 10♣ onto the J
  ASSERT_EQ(game.Result(), Orin::SpeedBattles::Game::ResultType::AllyWin);

  Orin::NoticeDialog* notice = Opened<Orin::NoticeDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->caption->text(), "終了");
  EXPECT_EQ(notice->message->text(), "勝利！");
  ASSERT_TRUE(notice->details && notice->details->gameObject().activeInHierarchy());
  EXPECT_EQ(battle->figures.allyCards, 4);
  EXPECT_EQ(battle->figures.enemyCards, 2);
  EXPECT_EQ(battle->figures.spits, 0);
  EXPECT_EQ(battle->figures.longestRun, 3);
  const double seconds = *battle->figures.endedAt - started;
  EXPECT_GT(seconds, 2.9);
  // Each figure's line, in the order the result lists them.
  const std::string details = notice->details->text();
  std::size_t at = 0;
  for (const std::string& figure : {Orin::SpeedBattles::BattleFigures::FormatTime(seconds), std::string("4"),
                                    std::string("2"), std::string("0"), std::string("3")}) {
    at = details.find(figure, at);
    EXPECT_NE(at, std::string::npos) << figure << " in " << details;
  }

  // The figures are in the progress store before the dialog is even closed.
  Orin::Files::Prefs::Unload();
  EXPECT_EQ(GameRecords::Wins(1), 1);
  EXPECT_EQ(GameRecords::Losses(1), 0);
  ASSERT_TRUE(GameRecords::BestTime(1).has_value());
  EXPECT_NEAR(*GameRecords::BestTime(1), seconds, 0.01);
  Click(notice->gameObject().Find("Window/Button"));
  EXPECT_TRUE(RunUntil([&] { return execution->IsCompleted(); }));
}

TEST_F(BattleResultTest, ALostGameCountsAsALossOfItsChapter) {
  SpeedBattle* battle = Open(3);
  ASSERT_NE(battle, nullptr);
  EndGame(false);
  Orin::NoticeDialog* notice = Opened<Orin::NoticeDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message->text(), "敗北…");
  Orin::Files::Prefs::Unload();
  EXPECT_EQ(GameRecords::Losses(3), 1);
  EXPECT_EQ(GameRecords::Wins(3), 0);
  EXPECT_FALSE(GameRecords::BestTime(3).has_value());
}

}  // namespace
}  // namespace BattleTesting
