/*
 * Deals the cards and moves them between slots, stocks and centre piles. Callers ask first and act
 * second: queries such as CanSpit and CanDiscardAllyHand leave the cards alone, while the moves
 * check little more than indices and empty sources. Both sides share the private CanDiscard and
 * Discard, so one rule covers them.
 */
#include "orin/battle/Game.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "orin/battle/RandomUtil.h"

namespace Orin::SpeedBattles {

namespace {
std::size_t SlotIndex(int index) {
  if (index < 0 || index >= Game::HandCount) throw std::out_of_range("hand slot " + std::to_string(index));
  return static_cast<std::size_t>(index);
}
std::size_t PileIndex(int index) {
  if (index < 0 || index > 1) throw std::out_of_range("discard pile " + std::to_string(index));
  return static_cast<std::size_t>(index);
}
}  // namespace

// Of the 26 shuffled cards the first 4 fill the slots and the other 22 become the stock, so the
// last shuffled card is drawn first.
Game::Player::Player(bool black) {
  std::vector<Card> cards;
  cards.reserve(26);
  for (int rank = 1; rank <= 13; ++rank) {
    if (black) {
      cards.emplace_back(Suit::Club, rank);
      cards.emplace_back(Suit::Spade, rank);
    } else {
      cards.emplace_back(Suit::Heart, rank);
      cards.emplace_back(Suit::Diamond, rank);
    }
  }
  RandomUtil::Shuffle(cards);
  for (std::size_t i = 0; i < hands.size(); ++i) hands[i] = cards[i];
  stockPile.assign(cards.begin() + HandCount, cards.end());
}

bool Game::Player::CanDraw(int handIndex) const { return !hands[SlotIndex(handIndex)] && !stockPile.empty(); }

bool Game::Player::CanDraw() const {
  for (int i = 0; i < HandCount; ++i)
    if (CanDraw(i)) return true;
  return false;
}

// An occupied slot would be overwritten and its card lost, so CanDraw(index) must hold before the
// call.
void Game::Player::Draw(int index) {
  std::size_t slot = SlotIndex(index);
  if (stockPile.empty()) throw std::logic_error("draw from an empty stock pile");
  hands[slot] = stockPile.back();
  stockPile.pop_back();
}

bool Game::Player::Completed() const {
  if (!stockPile.empty()) return false;
  for (const auto& slot : hands)
    if (slot) return false;
  return true;
}

// Members are built in declaration order, ally before enemy, and a repeatable deal from a known
// seed depends on that order.
Game::Game() : ally(true), enemy(false) {}

std::optional<Game::ResultType> Game::Result() {
  // Once set, the result stands whatever happens to the cards afterwards. If one spit empties both
  // sides, the ally wins.
  if (result) return result;
  if (ally.Completed())
    result = ResultType::AllyWin;
  else if (enemy.Completed())
    result = ResultType::EnemyWin;
  return result;
}

bool Game::CanDiscard(const Player& player, int handIndex, int pileIndex) const {
  const auto& slot = player.hands[SlotIndex(handIndex)];
  const auto& pile = discardPiles[PileIndex(pileIndex)];
  if (!slot || pile.empty()) return false;
  // Remainders 3 and 4 differ by 1 and match, as do 0 and 12 with 12; equal ranks give 0 and are
  // refused.
  int d = std::abs(slot->id() % 13 - pile.back().id() % 13);
  return d == 1 || d == 12;  // neighbours, with the king and the ace joined
}

bool Game::CanAnyDiscard(const Player& player) const {
  for (int h = 0; h < HandCount; ++h)
    for (int p = 0; p < 2; ++p)
      if (CanDiscard(player, h, p)) return true;
  return false;
}

// Also true for a fresh deal with full hands: both centre piles are empty, so nothing can be
// discarded and a spit has to open the game.
bool Game::CanSpit() const {
  if (ally.CanDraw() || CanAnyDiscard(ally)) return false;
  if (enemy.CanDraw() || CanAnyDiscard(enemy)) return false;
  return true;
}

void Game::SpitPileByAlly() {
  if (ally.stockPile.empty()) throw std::logic_error("spit from an empty stock pile");
  discardPiles[AllyDiscardPile].push_back(ally.stockPile.back());
  ally.stockPile.pop_back();
}

void Game::SpitByEnemy() {
  auto& pile = discardPiles[EnemyDiscardPile];
  if (!enemy.stockPile.empty()) {
    pile.push_back(enemy.stockPile.back());
    enemy.stockPile.pop_back();
    return;
  }
  // Without stock, the first filled slot pays; with no cards left at all, nothing moves.
  for (auto& slot : enemy.hands) {
    if (slot) {
      pile.push_back(*slot);
      slot.reset();
      return;
    }
  }
}

bool Game::CanDiscardAllyHand(int handIndex, int pileIndex) const { return CanDiscard(ally, handIndex, pileIndex); }
bool Game::CanDiscardEnemyHand(int handIndex, int pileIndex) const { return CanDiscard(enemy, handIndex, pileIndex); }

void Game::Discard(Player& player, int index, int pileIndex) {
  auto& slot = player.hands[SlotIndex(index)];
  auto& pile = discardPiles[PileIndex(pileIndex)];
  if (!slot) throw std::logic_error("discard from an empty hand slot");
  pile.push_back(*slot);
  slot.reset();
}

void Game::DiscardAllyHand(int index, int pileIndex) { Discard(ally, index, pileIndex); }
void Game::DiscardEnemyHand(int index, int pileIndex) { Discard(enemy, index, pileIndex); }

}  // namespace Orin::SpeedBattles
