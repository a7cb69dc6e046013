#pragma once
// The rules of one game of Speed, apart from all display: who holds which card, which moves
// are legal, the spit that unblocks a stuck table, and who won. No clock and no notifications:
// the battle, the automatic player and the opponent query and change it on the game thread.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "orin/battle/Card.h"

namespace Orin::SpeedBattles {

class Game {
 public:
  enum class ResultType : std::int32_t { AllyWin = 0, EnemyWin = 1 };

  static constexpr int AllyDiscardPile = 0;
  static constexpr int EnemyDiscardPile = 1;
  static constexpr int HandCount = 4;

  // One side: four face-up slots and a face-down stock pile whose back() is its top.
  class Player {
   public:
    // black: clubs and spades; otherwise hearts and diamonds. Shuffles with the thread's
    // random source.
    explicit Player(bool black);

    bool CanDraw(int handIndex) const;
    bool CanDraw() const;
    // Pops the stock's top into the slot. Throws when the stock is empty.
    void Draw(int index);
    bool Completed() const;

    std::array<std::optional<Card>, HandCount> hands;
    std::vector<Card> stockPile;
  };

  // A fresh deal: the ally first, then the enemy, from the same random stream.
  Game();

  // Fixed once a completed player is first seen; the ally is looked at first.
  std::optional<ResultType> Result();

  bool CanSpit() const;
  // The ally's stock top onto pile 0. Throws when the ally's stock is empty.
  void SpitPileByAlly();
  // The enemy's half of a spit: its stock top, else its lowest-index card, onto pile 1.
  void SpitByEnemy();

  bool CanDiscardAllyHand(int handIndex, int pileIndex) const;
  bool CanDiscardEnemyHand(int handIndex, int pileIndex) const;
  // Moves the slot's card onto the pile without any test of legality.
  void DiscardAllyHand(int index, int pileIndex);
  void DiscardEnemyHand(int index, int pileIndex);

  std::array<std::vector<Card>, 2> discardPiles;  // back() is the top
  Player ally;
  Player enemy;

 private:
  bool CanDiscard(const Player& player, int handIndex, int pileIndex) const;
  bool CanAnyDiscard(const Player& player) const;
  void Discard(Player& player, int index, int pileIndex);

  std::optional<ResultType> result;
};

}  // namespace Orin::SpeedBattles
