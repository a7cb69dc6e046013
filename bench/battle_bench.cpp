// Whole battles with nobody at the table: the automatic player against the opponent in the
// real battle scene, on the manual clock at a high time scale. Goal: 1,000 games in ≤ 10 s.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "support/battle/BattleSimulation.h"
#include "orin/battle/Game.h"
#include "support/TestApp.h"

namespace {

using Orin::SpeedBattles::BattleSimulation;
using Orin::SpeedBattles::Game;

void BM_ThousandBattles(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  Engine::RegisterImageLoaders(app->resources());
  BattleSimulation::Options options;
  options.difficulty = static_cast<int>(state.range(0));
  int wins = 0, unfinished = 0, frames = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto outcome = BattleSimulation::Play(*app, options);
      if (!outcome.result) ++unfinished;
      if (outcome.result == Game::ResultType::AllyWin) ++wins;
      frames += outcome.frames;
      gameSeconds += outcome.gameSeconds;
    }
  }
  const double games = 1000.0 * static_cast<double>(state.iterations());
  state.counters["ally_win_rate"] = wins / games;
  state.counters["unfinished"] = unfinished;
  state.counters["frames_per_game"] = frames / games;
  state.counters["game_s_per_game"] = gameSeconds / games;
}
BENCHMARK(BM_ThousandBattles)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// The rules alone: a deal and a greedy game to the end, with no scene at all.
void BM_DealAndPlayRulesOnly(benchmark::State& state) {
  for (auto _ : state) {
    Game game;
    while (!game.Result()) {
      bool moved = false;
      for (int h = 0; h < 4 && !moved; ++h)
        for (int p = 0; p < 2 && !moved; ++p)
          if (game.CanDiscardEnemyHand(h, p)) game.DiscardEnemyHand(h, p), moved = true;
      for (int h = 0; h < 4 && !moved; ++h)
        for (int p = 0; p < 2 && !moved; ++p)
          if (game.CanDiscardAllyHand(h, p)) game.DiscardAllyHand(h, p), moved = true;
      for (int h = 0; h < 4 && !moved; ++h) {
        if (game.ally.CanDraw(h)) game.ally.Draw(h), moved = true;
        else if (game.enemy.CanDraw(h)) game.enemy.Draw(h), moved = true;
      }
      if (!moved && game.CanSpit()) {
        if (!game.ally.stockPile.empty()) {
          game.SpitPileByAlly();
        } else {
          for (int h = 0; h < 4; ++h)
            if (game.ally.hands[static_cast<std::size_t>(h)]) {
              game.DiscardAllyHand(h, 0);
              break;
            }
        }
        game.SpitByEnemy();
      }
    }
    benchmark::DoNotOptimize(game.Result());
  }
}
BENCHMARK(BM_DealAndPlayRulesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
