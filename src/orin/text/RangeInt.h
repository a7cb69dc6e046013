#pragma once
#include <cstdint>

namespace Orin {

// A run of characters: start .. start + length - 1. Positions count UTF-16 code units.
struct RangeInt {
  std::int32_t start = 0;
  std::int32_t length = 0;

  constexpr RangeInt() = default;
  constexpr RangeInt(std::int32_t start, std::int32_t length) : start(start), length(length) {}
  constexpr std::int32_t End() const { return start + length; }

  friend constexpr bool operator==(const RangeInt&, const RangeInt&) = default;
};

}  // namespace Orin
