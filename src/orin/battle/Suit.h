#pragma once
#include <cstdint>

namespace Orin {

// The four suits, in the order card ids count them (id / 13).
enum class Suit : std::int32_t {
  Club = 0,
  Diamond = 1,
  Heart = 2,
  Spade = 3,
};

}  // namespace Orin
