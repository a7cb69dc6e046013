/*
 * Plays nine whole games in a row, three at each difficulty, on one app and from one random seed.
 * After each game it looks up the battle scene, checks that the game has finished and counts the
 * cards in hands, stocks and piles. The app is shared, so state left over from one game would show
 * in the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "support/battle/BattleSimulation.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedBattle.h"
#include "support/TestApp.h"

namespace {

using Orin::SpeedBattles::BattleSimulation;
using Orin::SpeedBattles::Game;

// Every card in exactly one place, whatever happened on the way.
void ExpectAllCardsOnce(const Game& game) {
  std::multiset<int> seen;
  for (const Game::Player* p : {&game.ally, &game.enemy}) {
    for (const auto& slot : p->hands)
      if (slot) seen.insert(slot->id());
    for (auto c : p->stockPile) seen.insert(c.id());
  }
  for (const auto& pile : game.discardPiles)
    for (auto c : pile) seen.insert(c.id());
  // The size catches a lost or extra card, the set below a duplicate that hides a loss: one card
  // twice and another missing still makes 52 here but 51 there.
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 52u);
}

TEST(BattleSimulation, WholeGamesEndAtEveryDifficulty) {
  Testing::TestApp app;
  Engine::RegisterImageLoaders(app->resources());
  Orin::RandomProvider::ResetThreadRandom(424242);
  for (int difficulty : {0, 1, 2}) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " game " << round);
      auto outcome = BattleSimulation::Play(*app, {.difficulty = difficulty});
      ASSERT_TRUE(outcome.result.has_value());
      EXPECT_GT(outcome.frames, 26);
      EXPECT_GT(outcome.gameSeconds, 0);
      // The final table is read from the scene, which therefore has to stay loaded after Play
      // returns.
      Engine::Scene* scene = app->scenes().GetSceneByName("SpeedBattle");
      ASSERT_NE(scene, nullptr);
      auto* battle = scene->FindRoot("SpeedBattle")->GetComponent<Orin::SpeedBattle>();
      EXPECT_TRUE(battle->finished);
      ExpectAllCardsOnce(battle->game());
    }
  }
  EXPECT_EQ(app->clock().timeScale(), 1.0f) << "the time scale is put back";
}

}  // namespace
