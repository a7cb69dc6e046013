#pragma once
// Draws from the calling thread's generator. Maximums are exclusive.
#include <cstdint>

namespace Orin {

class Random {
 public:
  // An integer in [min, max); min when the two are equal.
  static std::int32_t Range(std::int32_t min, std::int32_t max);
  // A float in [min, max), with 23 random bits.
  static float Range(float min, float max);
};

}  // namespace Orin
