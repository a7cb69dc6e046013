#pragma once
// Plays whole battles with nobody at the table: the automatic player against the opponent, in
// the real "SpeedBattle" scene, on an app driven by the manual clock at a high time scale.
// Soak tests and the battle benchmark use it.
//
//   Engine::App app({.headless = true, .manualClock = true});
//   Engine::RegisterImageLoaders(app.resources());   // or WindowModule::Install(app)
//   auto outcome = Orin::SpeedBattles::BattleSimulation::Play(app, {.difficulty = 2});
#include <cstdint>
#include <optional>

#include "orin/battle/Game.h"

namespace Engine {
class App;
}

namespace Orin::SpeedBattles {

class BattleSimulation {
 public:
  struct Options {
    std::int32_t difficulty = 0;
    // Game seconds per real second: the opponent's waits shrink by this much per frame.
    float timeScale = 20;
    double frameSeconds = 1.0 / 60.0;
    int maxFrames = 20000;
  };
  struct Outcome {
    std::optional<Game::ResultType> result;  // empty when the frames ran out
    int frames = 0;
    double gameSeconds = 0;  // on the game clock
    int enemyCardsPlayed = 0;
  };

  // Loads the battle scene alone (registering it if the app does not know it yet), turns
  // the automatic player on and steps frames until the game's end has been handled. The
  // app's time scale is put back afterwards.
  static Outcome Play(Engine::App& app, const Options& options);
};

}  // namespace Orin::SpeedBattles
