#pragma once
#include <cstdint>

#include "orin/text/RangeInt.h"

namespace Orin {

// One reading over a run of base characters. The reading itself lives in the joined reading
// text of the value that holds the ruby, so a ruby is three numbers and copies for free.
struct Ruby {
  // Where the reading starts in the joined reading text, and how long it is.
  std::int32_t textPosition = 0;
  std::int32_t textLength = 0;
  // The base characters in the body that the reading annotates.
  RangeInt bodyStringRange;

  constexpr Ruby() = default;
  constexpr Ruby(std::int32_t textPosition, std::int32_t textLength, RangeInt bodyStringRange)
      : textPosition(textPosition), textLength(textLength), bodyStringRange(bodyStringRange) {}

  friend constexpr bool operator==(const Ruby&, const Ruby&) = default;
};

}  // namespace Orin
