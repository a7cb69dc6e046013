#pragma once
// Lays out one player's side by hand: the four slots (-1 or missing: empty) and the stock
// pile as listed (the last is the top).
#include <vector>

#include "orin/battle/Card.h"
#include "orin/battle/Game.h"

namespace BattleTesting {

inline void FillPlayer(Orin::SpeedBattles::Game::Player& p, const std::vector<int>& hands, const std::vector<int>& stock) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (i < hands.size() && hands[i] >= 0)
      p.hands[i] = Orin::Card(hands[i]);
    else
      p.hands[i].reset();
  }
  p.stockPile.clear();
  for (int id : stock) p.stockPile.emplace_back(id);
}

}  // namespace BattleTesting
