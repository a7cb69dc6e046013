/*
 * Judges a drop against the current game without changing it. A carried hand card and the carried
 * stock have separate rules; each runs its tests in order and the first match gives the answer, so
 * the order decides which hint the player gets.
 */
#include "orin/battle/DropRules.h"

namespace Orin::SpeedBattles {

namespace {

bool ValidHand(int i) { return i >= 0 && i < Game::HandCount; }
bool ValidPile(int i) { return i == Game::AllyDiscardPile || i == Game::EnemyDiscardPile; }

Refusal JudgeHand(const Game& game, int hand, DropPlace place) {
  if (place.kind != DropPlace::Kind::Pile || !ValidPile(place.index)) return Refusal::Nothing;
  if (!game.ally.hands[static_cast<std::size_t>(hand)]) return Refusal::Nothing;
  const bool stuck = game.CanSpit();
  // Without stock, the player's half of a spit is any card onto either pile.
  if (stuck && game.ally.stockPile.empty()) return Refusal::Taken;
  // A legal discard is taken even when CanSpit holds, as this comes before the Stuck answer.
  if (game.CanDiscardAllyHand(hand, place.index)) return Refusal::Taken;
  // Asked before Stuck, so a table whose piles are both empty gets its own hint even when a spit
  // is due. One empty pile is not enough.
  if (game.discardPiles[0].empty() && game.discardPiles[1].empty()) return Refusal::PilesEmpty;
  if (stuck) return Refusal::Stuck;
  return Refusal::NotNeighbour;
}

Refusal JudgeStock(const Game& game, DropPlace place) {
  if (game.ally.stockPile.empty()) return Refusal::Nothing;
  if (place.kind == DropPlace::Kind::Slot) {
    if (!ValidHand(place.index)) return Refusal::Nothing;
    return game.ally.CanDraw(place.index) ? Refusal::Taken : Refusal::SlotTaken;
  }
  if (!ValidPile(place.index)) return Refusal::Nothing;
  // Comes before the pile test: stock dropped on pile 1 while no spit is due answers NotStuck, and
  // SpitOwnPile is given once a spit is due.
  if (!game.CanSpit()) return Refusal::NotStuck;
  if (place.index != Game::AllyDiscardPile) return Refusal::SpitOwnPile;
  return Refusal::Taken;
}

}  // namespace

Refusal Judge(const Game& game, Carried carried, DropPlace place) {
  if (carried.kind == Carried::Kind::Stock) return JudgeStock(game, place);
  // JudgeHand indexes the slots without a check of its own, so the range is settled here.
  if (!ValidHand(carried.handIndex)) return Refusal::Nothing;
  return JudgeHand(game, carried.handIndex, place);
}

const char* RefusalHintKey(Refusal refusal) {
  switch (refusal) {
    case Refusal::NotNeighbour: return "Battle.Refused.NotNeighbour";
    case Refusal::PilesEmpty: return "Battle.Refused.PilesEmpty";
    case Refusal::Stuck: return "Battle.Refused.Stuck";
    case Refusal::SpitOwnPile: return "Battle.Refused.SpitOwnPile";
    case Refusal::NotStuck: return "Battle.Refused.NotStuck";
    case Refusal::SlotTaken: return "Battle.Refused.SlotTaken";
    case Refusal::Taken:
    case Refusal::Nothing: break;
  }
  return nullptr;
}

}  // namespace Orin::SpeedBattles
