#pragma once
// What a drop of the player's would do, asked before it is made: the glow over the piles that
// take the carried card, the keys' first choices and the hint after a refused drop all read
// the same answer. The drop handlers of the battle decide with it too, so what glows is what
// plays.
#include <cstdint>

#include "orin/battle/Game.h"

namespace Orin::SpeedBattles {

// What the player carries: a card of one of the four slots, or the stock.
struct Carried {
  enum class Kind : std::uint8_t { Hand, Stock };
  Kind kind = Kind::Hand;
  int handIndex = 0;

  static Carried Hand(int index) { return {Kind::Hand, index}; }
  static Carried Stock() { return {Kind::Stock, 0}; }
};

// Where it is put down: a centre pile, or one of the player's slots.
struct DropPlace {
  enum class Kind : std::uint8_t { Pile, Slot };
  Kind kind = Kind::Pile;
  int index = 0;

  static DropPlace Pile(int index) { return {Kind::Pile, index}; }
  static DropPlace Slot(int index) { return {Kind::Slot, index}; }
};

// Why a drop is not taken; Taken when it is. Each refusal has a hint of its own.
enum class Refusal : std::uint8_t {
  Taken,
  Nothing,        // nothing to carry, or a place this card never goes (a card onto a slot)
  NotNeighbour,   // the pile's top is not one higher or lower
  PilesEmpty,     // the piles are empty: the game opens with a spit
  Stuck,          // nobody can play: the stock goes onto the player's pile
  SpitOwnPile,    // the stock spits onto the player's own pile only
  NotStuck,       // a spit only when nobody can play or draw
  SlotTaken,      // the stock draws into an empty slot only
};

// The answer for the table as it stands.
Refusal Judge(const Game& game, Carried carried, DropPlace place);

// The hint's table key for a refusal, or none for Taken and Nothing.
const char* RefusalHintKey(Refusal refusal);

}  // namespace Orin::SpeedBattles
