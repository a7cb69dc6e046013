/*
 * Runs one battle from scene load to result inside a single call. The settings reach the scene
 * through the static SpeedBattle::builder; the battle is then looked up among the scene's root
 * objects and polled between steps. What it leaves in its game state becomes the outcome.
 */
#include "support/battle/BattleSimulation.h"

#include "engine/base/Time.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"

namespace Orin::SpeedBattles {

namespace {
// Counts the stock pile plus the filled hand slots, so a pile of 6 with three filled slots gives
// 9.
int CardsLeft(const Game::Player& player) {
  int n = static_cast<int>(player.stockPile.size());
  for (const auto& slot : player.hands) n += slot ? 1 : 0;
  return n;
}
}  // namespace

BattleSimulation::Outcome BattleSimulation::Play(Engine::App& app, const Options& options) {
  auto& scenes = app.scenes();
  if (!scenes.IsRegistered(SpeedBattleSceneName)) scenes.Register(SpeedBattleSceneName, BuildSpeedBattleScene);

  // Set before the load, so that the scene is built with these settings.
  SpeedBattle::builder = SpeedBattle::Builder{options.difficulty, 0, std::nullopt};
  Engine::Scene* scene = scenes.LoadScene(SpeedBattleSceneName, Engine::LoadSceneMode::Single);
  Outcome outcome;
  if (!scene) return outcome;
  Engine::Ref<SpeedBattle> battle;
  for (Engine::GameObject* root : scene->GetRootObjects())
    if (auto* b = root->GetComponentInChildren<SpeedBattle>(true)) battle = b;
  if (!battle) return outcome;
  if (battle->autoPlayer) battle->autoPlayer->SetEnabled(true);

  // Read after the early returns, which therefore leave the clock untouched.
  const float previousScale = app.clock().timeScale();
  app.clock().SetTimeScale(options.timeScale);
  const double start = app.clock().time();
  for (; outcome.frames < options.maxFrames; ++outcome.frames) {
    if (!battle || battle->finished) break;
    app.Step(options.frameSeconds);
  }
  app.clock().SetTimeScale(previousScale);
  outcome.gameSeconds = app.clock().time() - start;
  if (battle) {
    outcome.result = battle->game().Result();
    // Cards in the pile or hand are unplayed: 9 left gives 26 - 9 = 17.
    outcome.enemyCardsPlayed = 26 - CardsLeft(battle->game().enemy);
  }
  return outcome;
}

}  // namespace Orin::SpeedBattles
