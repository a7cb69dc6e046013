#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattles::SpeedAI;

TEST(SpeedAISearch, LowestSlotFirstThenPileZero) {
  Game game;
  auto set = [&](std::vector<int> enemy, int top0, int top1) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (enemy[i] >= 0)
        game.enemy.hands[i] = Card(enemy[i]);
      else
        game.enemy.hands[i].reset();
    }
    game.discardPiles[0] = {Card(top0)};
    game.discardPiles[1] = {Card(top1)};
  };
  // Worked by hand, rank by rank (id mod 13): 26=A, 27=2, 28=3, 29=4, 33=8, 34=9, 35=10.
  set({26, 27, 28, 29}, 6, 8);  // piles 7 and 9
  EXPECT_FALSE(SpeedAI::SearchHandToDiscard(game).found);
  EXPECT_EQ(SpeedAI::SearchHandToDiscard(game).handIndex, 0);
  set({26, 33, 35, 29}, 6, 8);  // the 8 fits both piles: pile 0 wins; the 10 fits pile 1 only
  auto s = SpeedAI::SearchHandToDiscard(game);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.handIndex, 1);
  EXPECT_EQ(s.pileIndex, 0);
  set({26, 27, 35, 29}, 6, 8);  // only the 10 onto the 9
  s = SpeedAI::SearchHandToDiscard(game);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.handIndex, 2);
  EXPECT_EQ(s.pileIndex, 1);
  set({-1, 35, -1, 26}, 11, 12);  // 10 on Q and K: no; the ace onto the king on pile 1
  s = SpeedAI::SearchHandToDiscard(game);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.handIndex, 3);
  EXPECT_EQ(s.pileIndex, 1);
}

TEST(SpeedAIWaits, PerDifficulty) {
  struct Case {
    int difficulty;
    float boost;
    int first, discardAfter, drawStep;
  };
  const Case cases[] = {{0, 1.0f, 500, 1000, 200}, {1, 0.8f, 400, 800, 160}, {2, 0.6f, 300, 600, 120},
                        {5, 0.6f, 300, 600, 120},  {-1, 0.6f, 300, 600, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    EXPECT_FLOAT_EQ(SpeedAI::DelayBoostFor(c.difficulty), c.boost);
    EXPECT_EQ(SpeedAI::Wait(c.difficulty, 500), c.first);
    EXPECT_EQ(SpeedAI::Wait(c.difficulty, 1000), c.discardAfter);
    EXPECT_EQ(SpeedAI::Wait(c.difficulty, 200), c.drawStep);
  }
}

class SpeedAIScene : public BattleScene, public ::testing::WithParamInterface<int> {};

// Two discards in a row, timed on the game clock: the first look, the wait before the
// move, the flight, the rest after it, and the next cycle's two waits.
TEST_P(SpeedAIScene, PacesItsDiscardsOnTheGameClock) {
  const int difficulty = GetParam();
  const double boost = SpeedAI::DelayBoostFor(difficulty);
  Load(difficulty);
  // Piles 7 and 9 of clubs; her 8 of hearts goes onto the 7, then her 7 of diamonds onto the 8.
  SetTable({{39, 40, 41, 42}, {1, 2}, {33, 19, 26, 27}, {28}, {6}, {12}});
  app->clock().SetTimeScale(2);  // the game clock, not real time, sets her pace
  std::vector<double> flights, landings;
  bool wasFlying = false;
  std::size_t pileSize = 1;
  app->Step(Frame);
  const double start = app->clock().time();
  while (landings.size() < 2 && app->clock().time() < start + 20) {
    app->Step(Frame);
    bool flying = EnemyMovingCard().activeSelf();
    if (flying && !wasFlying) flights.push_back(app->clock().time());
    if (game().discardPiles[0].size() != pileSize) {
      pileSize = game().discardPiles[0].size();
      landings.push_back(app->clock().time());
    }
    wasFlying = flying;
  }
  ASSERT_EQ(landings.size(), 2u);
  ASSERT_GE(flights.size(), 2u);
  const double step = Frame * 2;  // game seconds per frame
  const double wait = 0.5 * boost, flight = 0.5 * boost, rest = 1.0 * boost;
  EXPECT_NEAR(flights[0] - start, 2 * wait, 1e-6);
  EXPECT_NEAR(landings[0] - flights[0], flight, 1e-6);
  // The rest, one frame to start the next cycle, then its two waits.
  EXPECT_NEAR(flights[1] - landings[0], rest + step + 2 * wait, 1e-6);
  EXPECT_EQ(PileIds(0), (std::vector<int>{6, 33, 19}));
  EXPECT_EQ(recorder->Count("OnEnemyDiscarded"), 2);
  EXPECT_EQ(recorder->Count("OnBattleStart"), 1);
}
INSTANTIATE_TEST_SUITE_P(Difficulties, SpeedAIScene, ::testing::Values(0, 1, 2));

TEST_F(BattleScene, OpponentIdlesUntilTheOpeningSpit) {
  Load();
  app->Step(Frame);
  EXPECT_EQ(recorder->Count("OnBattleStart"), 1);
  for (int i = 0; i < 300; ++i) {
    app->Step(Frame);
    ASSERT_FALSE(EnemyMovingCard().activeSelf());
  }
  EXPECT_EQ(recorder->order, std::vector<std::string>{"OnBattleStart"});
  EXPECT_TRUE(PileIds(0).empty() && PileIds(1).empty());
}

TEST_F(BattleScene, OpponentDisturbedWhenThePileChangesInFlight) {
  Load();
  // Her 6 of hearts is on its way to the 5 of clubs; the player's 4 of clubs gets there first.
  SetTable({{3, 40, 41, 50}, {1, 2}, {31, 26, 14, 20}, {28}, {4}, {9}});
  ASSERT_TRUE(RunUntil([&] { return EnemyMovingCard().activeSelf(); }));
  Drag(AllyHand(0), Pile(0));
  EXPECT_EQ(PileIds(0), (std::vector<int>{4, 3}));
  ASSERT_TRUE(RunUntil([&] { return !EnemyMovingCard().activeSelf(); }));
  EXPECT_EQ(game().enemy.hands[0], Card(31)) << "her card goes back to its slot";
  EXPECT_EQ(battle->enemyHands[0]->Card(), Card(31));
  EXPECT_EQ(battle->enemyHands[0]->image()->sprite(), battle->enemyHands[0]->fronts[31]);
  EXPECT_EQ(PileIds(0), (std::vector<int>{4, 3}));
  EXPECT_EQ(recorder->Count("OnDisturbed"), 1);
  EXPECT_EQ(recorder->Count("OnEnemyDiscarded"), 0);
  EXPECT_EQ(recorder->Count("OnAllyDiscarded"), 1);
}

TEST_F(BattleScene, OpponentRefillsThreeSlotsInOrderWithOneAnnouncement) {
  Load();
  // Nothing of hers fits the 7s; three empty slots and five cards of stock.
  SetTable({{39, 40, 41, 42}, {1, 2}, {-1, 26, -1, -1}, {27, 28, 29, 13, 14}, {6}, {19}});
  std::vector<int> filledOrder;
  int flightsSeen = 0;
  bool wasFlying = false;
  ASSERT_TRUE(RunUntil([&] {
    bool flying = EnemyMovingCard().activeSelf();
    if (flying && !wasFlying) ++flightsSeen;
    wasFlying = flying;
    for (int i : {0, 2, 3})
      if (game().enemy.hands[static_cast<std::size_t>(i)] &&
          std::find(filledOrder.begin(), filledOrder.end(), i) == filledOrder.end())
        filledOrder.push_back(i);
    return filledOrder.size() == 3 && !ai->processing();
  }));
  EXPECT_EQ(filledOrder, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(flightsSeen, 3);
  EXPECT_EQ(game().enemy.hands[0], Card(14));  // stock tops, one after another
  EXPECT_EQ(game().enemy.hands[2], Card(13));
  EXPECT_EQ(game().enemy.hands[3], Card(29));
  EXPECT_EQ(recorder->Count("OnDrew"), 1);
}

TEST_F(BattleScene, SceneLeftMidCycleTouchesNothing) {
  Load();
  SetTable({{39, 40, 41, 42}, {1, 2}, {33, 19, 26, 27}, {28}, {6}, {12}});
  ASSERT_TRUE(RunUntil([&] { return EnemyMovingCard().activeSelf(); }));
  app->scenes().Register("Elsewhere", [](Engine::Scene&) {});
  app->scenes().LoadScene("Elsewhere");
  app->RunFrames(200, Frame);  // the flight and the waits end on a scene that is gone
  SUCCEED();
}

}  // namespace
}  // namespace BattleTesting
