/*
 * Defines suits and their symbols in enumeration order: 20 / 13 = 1 gives Diamond.
 */
#include "orin/battle/Card.h"

namespace Orin {

const std::array<Orin::Suit, 4> Card::Suits = {Orin::Suit::Club, Orin::Suit::Diamond, Orin::Suit::Heart,
                                              Orin::Suit::Spade};
const std::array<std::string, 4> Card::SuitCharacters = {"♣", "♦", "♥", "♠"};

}  // namespace Orin
