#pragma once
// One playing card as a plain id 0..51: id = suit * 13 + rank - 1.
#include <array>
#include <cstdint>
#include <string>

#include "orin/battle/Suit.h"

namespace Orin {

class Card {
 public:
  // Neither constructor checks its range: the deal only ever builds valid cards.
  explicit constexpr Card(std::int32_t id) : id_(id) {}
  constexpr Card(Orin::Suit suit, std::int32_t rank) : id_(static_cast<std::int32_t>(suit) * 13 + rank - 1) {}

  constexpr std::int32_t id() const { return id_; }
  // 1 is the ace, 11 the jack, 12 the queen, 13 the king.
  constexpr std::int32_t Rank() const { return id_ % 13 + 1; }
  Orin::Suit Suit() const { return Suits[static_cast<std::size_t>(id_ / 13)]; }
  constexpr bool IsEight() const { return id_ % 13 == 7; }

  // Orders cards by id: -1, 0 or 1.
  static constexpr int Compare(Card x, Card y) { return x.id_ < y.id_ ? -1 : (x.id_ > y.id_ ? 1 : 0); }

  constexpr bool operator==(const Card&) const = default;

  // Every suit in enumeration order, and the character that shows each one.
  static const std::array<Orin::Suit, 4> Suits;
  static const std::array<std::string, 4> SuitCharacters;

 private:
  std::int32_t id_;
};

}  // namespace Orin
