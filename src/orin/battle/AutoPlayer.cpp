/*
 * Makes the ally side's moves: each call of Act does at most one thing, trying a discard first,
 * then a draw, then a spit, and redraws the battle after it.
 */
#include "orin/battle/AutoPlayer.h"

#include "engine/base/Time.h"
#include "orin/battle/SpeedBattle.h"

namespace Orin::SpeedBattles {

bool AutoPlayer::Act() {
  if (!battle) return false;
  Game& game = battle->game();
  if (game.Result()) return false;
  for (int h = 0; h < Game::HandCount; ++h) {
    for (int p = 0; p < 2; ++p) {
      if (game.CanDiscardAllyHand(h, p)) {
        game.DiscardAllyHand(h, p);
        battle->figures.AllyPlayed(Engine::Time::time());
        battle->Refresh();
        return true;
      }
    }
  }
  for (int h = 0; h < Game::HandCount; ++h) {
    if (game.ally.CanDraw(h)) {
      game.ally.Draw(h);
      battle->Refresh();
      return true;
    }
  }
  if (!game.CanSpit()) return false;
  if (!game.ally.stockPile.empty()) {
    game.SpitPileByAlly();
  } else {
    // With the stock empty, the first filled slot supplies the card instead, so the ally side
    // still puts one down before the enemy's spit.
    for (int h = 0; h < Game::HandCount; ++h) {
      if (game.ally.hands[static_cast<std::size_t>(h)]) {
        game.DiscardAllyHand(h, Game::AllyDiscardPile);
        break;
      }
    }
  }
  game.SpitByEnemy();
  battle->figures.Spat();
  battle->Refresh();
  return true;
}

}  // namespace Orin::SpeedBattles
