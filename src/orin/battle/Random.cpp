/*
 * Scales one 32-bit draw from the thread's generator onto the requested range, so each call
 * advances the stream by exactly one step.
 */
#include "orin/battle/Random.h"

#include <bit>

#include "orin/battle/RandomProvider.h"

namespace Orin {

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  std::uint32_t v = RandomProvider::GetThreadRandom().Next();
  std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
  // The product's high half stays below span: v = 0x80000000 with span 6 gives offset 3.
  auto offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) * span) >> 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + offset);
}

float Random::Range(float min, float max) {
  std::uint32_t v = RandomProvider::GetThreadRandom().Next();
  // The top 23 bits as the mantissa of a float in [1, 2).
  float f = std::bit_cast<float>(0x3F800000u | (v >> 9)) - 1.0f;
  return min + (max - min) * f;
}

}  // namespace Orin
