#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "orin/battle/Card.h"
#include "orin/battle/Game.h"
#include "orin/battle/Random.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/RandomUtil.h"
#include "TableSetup.h"

namespace {

using Orin::Card;
using Orin::Suit;
using Orin::SpeedBattles::Game;

std::vector<int> Ids(const std::vector<Card>& cards) {
  std::vector<int> out;
  for (Card c : cards) out.push_back(c.id());
  return out;
}
std::vector<int> Ids(const std::array<std::optional<Card>, 4>& hands) {
  std::vector<int> out;
  for (const auto& c : hands) out.push_back(c ? c->id() : -1);
  return out;
}

// A table set by hand: every slot and pile given, stocks as listed (last is the top).
Game Table(std::vector<int> allyHands, std::vector<int> allyStock, std::vector<int> enemyHands,
           std::vector<int> enemyStock, std::vector<int> pile0, std::vector<int> pile1) {
  Game game;
  BattleTesting::FillPlayer(game.ally, allyHands, allyStock);
  BattleTesting::FillPlayer(game.enemy, enemyHands, enemyStock);
  for (int i = 0; i < 2; ++i) game.discardPiles[static_cast<std::size_t>(i)].clear();
  for (int id : pile0) game.discardPiles[0].emplace_back(id);
  for (int id : pile1) game.discardPiles[1].emplace_back(id);
  return game;
}

TEST(Card, IdsRanksAndSuits) {
  EXPECT_EQ(Card(Suit::Club, 1).id(), 0);
  EXPECT_EQ(Card(Suit::Diamond, 1).id(), 13);
  EXPECT_EQ(Card(Suit::Spade, 13).id(), 51);
  EXPECT_EQ(Card(38).Rank(), 13);
  EXPECT_EQ(Card(38).Suit(), Suit::Heart);
  EXPECT_EQ(Card(39).Suit(), Suit::Spade);
  EXPECT_TRUE(Card(Suit::Diamond, 8).IsEight());
  EXPECT_FALSE(Card(Suit::Diamond, 9).IsEight());
  EXPECT_EQ(Card::Compare(Card(3), Card(40)), -1);
  EXPECT_EQ(Card::Compare(Card(40), Card(3)), 1);
  EXPECT_EQ(Card::Compare(Card(7), Card(7)), 0);
  EXPECT_EQ(Card::SuitCharacters[static_cast<int>(Suit::Heart)], "♥");
  EXPECT_EQ(Card::Suits[3], Suit::Spade);
}

TEST(Random, XorshiftStepsAndRanges) {
  // xorshift32 from 1 is the well-known 270369; a draw returns the state before its step.
  EXPECT_EQ(Orin::RandomProvider::Core::Step(1), 270369u);
  Orin::RandomProvider::Core core(1);
  EXPECT_EQ(core.Next(), 270369u);
  EXPECT_EQ(core.state(), Orin::RandomProvider::Core::Step(270369u));

  Orin::RandomProvider::ResetThreadRandom(99);
  EXPECT_EQ(Orin::Random::Range(5, 5), 5);  // an empty range still takes a draw and gives min
  for (int i = 0; i < 2000; ++i) {
    int v = Orin::Random::Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    float f = Orin::Random::Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LT(f, 3.0f);
  }
  // The whole int range must not overflow.
  int wide = Orin::Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);

  // A zero seed value would leave the generator stuck at zero: it is replaced.
  Orin::RandomProvider::Core zero(0);
  EXPECT_NE(zero.state(), 0u);
  EXPECT_NE(zero.Next(), zero.Next());
}

TEST(Random, ThreadsTakeDistinctSeeds) {
  auto first = [] { return Orin::RandomProvider::GetThreadRandom().state(); };
  std::uint32_t a = 0, b = 0;
  std::thread ta([&] { a = first(); });
  std::thread tb([&] { b = first(); });
  ta.join();
  tb.join();
  EXPECT_NE(a, b);
}

TEST(Random, ShuffleOfShortListsUsesNoDraws) {
  Orin::RandomProvider::ResetThreadRandom(5);
  std::uint32_t before = Orin::RandomProvider::GetThreadRandom().state();
  std::vector<int> none, one{42};
  Orin::RandomUtil::Shuffle(none);
  Orin::RandomUtil::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_EQ(Orin::RandomProvider::GetThreadRandom().state(), before);
}

// Expected deals from tests/orin/battle/data/deal.py, a separate reading of the deal written
// without this code:
//   $ python3 deal.py 20261222
//   ally hands [40, 42, 4, 5]
//   ally stock [39, 50, 1, 3, 41, 49, 0, 7, 46, 48, 9, 51, 2, 11, 12, 43, 6, 44, 47, 8, 10, 45]
//   enemy hands [31, 25, 35, 27]
//   enemy stock [26, 18, 32, 19, 24, 23, 21, 13, 28, 20, 16, 15, 17, 14, 36, 30, 29, 37, 34, 22, 38, 33]
//   $ python3 deal.py -7
//   ally hands [0, 50, 40, 5]
//   ally stock [6, 49, 2, 43, 9, 39, 48, 10, 41, 46, 51, 45, 4, 11, 47, 12, 7, 44, 1, 42, 3, 8]
//   enemy hands [34, 31, 38, 26]
//   enemy stock [33, 28, 20, 36, 35, 23, 21, 17, 32, 19, 13, 25, 37, 18, 15, 16, 24, 30, 14, 29, 27, 22]
struct SeededDeal {
  int seed;
  std::vector<int> allyHands, allyStock, enemyHands, enemyStock;
};

TEST(Game, SeededDealMatchesTheIndependentScript) {
  const SeededDeal deals[] = {
      {20261222,
       {40, 42, 4, 5},
       {39, 50, 1, 3, 41, 49, 0, 7, 46, 48, 9, 51, 2, 11, 12, 43, 6, 44, 47, 8, 10, 45},
       {31, 25, 35, 27},
       {26, 18, 32, 19, 24, 23, 21, 13, 28, 20, 16, 15, 17, 14, 36, 30, 29, 37, 34, 22, 38, 33}},
      {-7,
       {0, 50, 40, 5},
       {6, 49, 2, 43, 9, 39, 48, 10, 41, 46, 51, 45, 4, 11, 47, 12, 7, 44, 1, 42, 3, 8},
       {34, 31, 38, 26},
       {33, 28, 20, 36, 35, 23, 21, 17, 32, 19, 13, 25, 37, 18, 15, 16, 24, 30, 14, 29, 27, 22}},
  };
  for (const auto& d : deals) {
    SCOPED_TRACE(d.seed);
    Orin::RandomProvider::ResetThreadRandom(d.seed);
    Game game;
    EXPECT_EQ(Ids(game.ally.hands), d.allyHands);
    EXPECT_EQ(Ids(game.ally.stockPile), d.allyStock);
    EXPECT_EQ(Ids(game.enemy.hands), d.enemyHands);
    EXPECT_EQ(Ids(game.enemy.stockPile), d.enemyStock);
  }
}

TEST(Game, NewGameIsBlackAgainstRedAndOpensWithASpit) {
  Game game;
  std::set<int> ally, enemy;
  for (auto& c : game.ally.hands) ally.insert(c->id());
  for (Card c : game.ally.stockPile) ally.insert(c.id());
  for (auto& c : game.enemy.hands) enemy.insert(c->id());
  for (Card c : game.enemy.stockPile) enemy.insert(c.id());
  EXPECT_EQ(ally.size(), 26u);
  EXPECT_EQ(enemy.size(), 26u);
  for (int id : ally) EXPECT_TRUE(Card(id).Suit() == Suit::Club || Card(id).Suit() == Suit::Spade);
  for (int id : enemy) EXPECT_TRUE(Card(id).Suit() == Suit::Heart || Card(id).Suit() == Suit::Diamond);
  EXPECT_EQ(game.ally.stockPile.size(), 22u);
  EXPECT_TRUE(game.discardPiles[0].empty() && game.discardPiles[1].empty());
  for (int h = 0; h < 4; ++h)
    for (int p = 0; p < 2; ++p) EXPECT_FALSE(game.CanDiscardAllyHand(h, p) || game.CanDiscardEnemyHand(h, p));
  EXPECT_FALSE(game.ally.CanDraw());
  EXPECT_FALSE(game.enemy.CanDraw());
  EXPECT_TRUE(game.CanSpit());
  EXPECT_FALSE(game.Result().has_value());
}

TEST(Game, DiscardLegalityByRankDistance) {
  struct Case {
    int card, top;
    bool legal;
  };
  const Case cases[] = {
      {0, 12, true},                                        // ace on a king (clubs)
      {12 + 39, 13, true},                                  // king of spades on the ace of diamonds
      {1, 13, true},                                        // 2 on an ace
      {11, 25, true},                                       // queen on a king
      {11, 13, false},                                      // queen on an ace
      {5, 18, false},                                       // equal ranks
      {5, 20, false},                                       // two apart
      {Card(Suit::Spade, 7).id(), Card(Suit::Heart, 8).id(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.card << " on " << c.top);
    Game game = Table({c.card, -1, -1, -1}, {}, {c.card, -1, -1, -1}, {}, {c.top}, {c.top});
    EXPECT_EQ(game.CanDiscardAllyHand(0, 0), c.legal);
    EXPECT_EQ(game.CanDiscardAllyHand(0, 1), c.legal);
    EXPECT_EQ(game.CanDiscardEnemyHand(0, 0), c.legal);
  }
  Game empty = Table({0, -1, -1, -1}, {}, {}, {}, {}, {1});
  EXPECT_FALSE(empty.CanDiscardAllyHand(0, 0));  // an empty pile takes nothing
  EXPECT_FALSE(empty.CanDiscardAllyHand(1, 1));  // an empty slot plays nothing
  EXPECT_TRUE(empty.CanDiscardAllyHand(0, 1));
}

TEST(Game, SpitHalvesAndTheEnemyFallback) {
  Game game = Table({0, 1, 2, 3}, {5, 6}, {-1, 30, 31, -1}, {}, {20}, {20});
  ASSERT_TRUE(game.CanSpit());
  game.SpitPileByAlly();
  EXPECT_EQ(Ids(game.discardPiles[0]), (std::vector<int>{20, 6}));
  EXPECT_EQ(Ids(game.ally.stockPile), std::vector<int>{5});
  game.SpitByEnemy();  // no stock: the lowest-index card goes
  EXPECT_EQ(Ids(game.discardPiles[1]), (std::vector<int>{20, 30}));
  EXPECT_EQ(Ids(game.enemy.hands), (std::vector<int>{-1, -1, 31, -1}));

  Game stocked = Table({}, {}, {30, 31, 32, 33}, {40 - 26, 16}, {}, {});
  stocked.SpitByEnemy();
  EXPECT_EQ(Ids(stocked.discardPiles[1]), std::vector<int>{16});

  Game bare = Table({}, {}, {}, {}, {}, {7});
  bare.SpitByEnemy();  // nothing left: nothing happens
  EXPECT_EQ(Ids(bare.discardPiles[1]), std::vector<int>{7});
}

TEST(Game, CanSpitIsFalseWhileAnybodyCanMove) {
  // The table is stuck apart from one thing that each case frees.
  EXPECT_TRUE(Table({0, 1, 2, 3}, {5}, {27, 28, 29, 30}, {40}, {20}, {20}).CanSpit());
  EXPECT_FALSE(Table({-1, 1, 2, 3}, {5}, {27, 28, 29, 30}, {40}, {20}, {20}).CanSpit());    // ally draws
  EXPECT_FALSE(Table({0, 1, 2, 3}, {5}, {27, 28, 29, 30}, {40}, {20}, {25}).CanSpit());     // ally plays (ace on king)
  EXPECT_FALSE(Table({0, 1, 2, 3}, {5}, {27, 28, 29, -1}, {40}, {20}, {20}).CanSpit());     // enemy draws
  EXPECT_FALSE(Table({0, 1, 2, 3}, {5}, {27, 28, 29, 34}, {40}, {20}, {20}).CanSpit());     // enemy plays
  // An empty slot without stock is no draw.
  EXPECT_TRUE(Table({-1, 1, 2, 3}, {}, {27, 28, 29, 30}, {40}, {20}, {20}).CanSpit());
}

TEST(Game, ResultLatchesAndTheAllyWinsATie) {
  Game tie = Table({-1, -1, -1, -1}, {}, {}, {}, {1}, {2});
  EXPECT_EQ(tie.Result(), Game::ResultType::AllyWin);

  Game game = Table({-1, -1, -1, 4}, {}, {-1, -1, -1, -1}, {}, {5}, {6});
  EXPECT_EQ(game.Result(), Game::ResultType::EnemyWin);
  game.DiscardAllyHand(3, 0);  // the ally finishing later changes nothing
  EXPECT_EQ(game.Result(), Game::ResultType::EnemyWin);

  Game open = Table({0, -1, -1, -1}, {}, {}, {1}, {5}, {6});
  EXPECT_FALSE(open.Result().has_value());  // cards in a slot: not completed
  EXPECT_FALSE(open.ally.Completed());
  EXPECT_FALSE(open.ally.CanDraw());
}

TEST(Game, DrawAndDiscardMoveOneCard) {
  Game game = Table({-1, 1, 2, 3}, {7, 8}, {}, {}, {9}, {});
  ASSERT_TRUE(game.ally.CanDraw(0));
  EXPECT_FALSE(game.ally.CanDraw(1));
  game.ally.Draw(0);
  EXPECT_EQ(game.ally.hands[0]->id(), 8);
  EXPECT_EQ(Ids(game.ally.stockPile), std::vector<int>{7});
  game.DiscardAllyHand(0, 0);  // no test of legality: 9 on 9's neighbour or not
  EXPECT_EQ(Ids(game.discardPiles[0]), (std::vector<int>{9, 8}));
  EXPECT_FALSE(game.ally.hands[0].has_value());
}

TEST(Game, BrokenPreconditionsThrow) {
  Game game = Table({-1, 1, 2, 3}, {}, {}, {}, {9}, {});
  EXPECT_THROW(game.ally.Draw(0), std::logic_error);
  EXPECT_THROW(game.DiscardAllyHand(0, 0), std::logic_error);
  EXPECT_THROW(game.SpitPileByAlly(), std::logic_error);
  EXPECT_THROW(game.CanDiscardAllyHand(4, 0), std::out_of_range);
  EXPECT_THROW(game.CanDiscardEnemyHand(0, 2), std::out_of_range);
  EXPECT_THROW(game.ally.CanDraw(-1), std::out_of_range);
  EXPECT_THROW(game.DiscardEnemyHand(1, -1), std::out_of_range);
}

}  // namespace
