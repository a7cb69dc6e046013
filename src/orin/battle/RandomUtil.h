#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "orin/battle/Random.h"

namespace Orin {

class RandomUtil {
 public:
  // Forward Fisher-Yates. Lists of 0 or 1 elements use no draws.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const auto count = static_cast<std::int32_t>(list.size());
    for (std::int32_t index = 0; index < count - 1; ++index) {
      std::int32_t j = Random::Range(index, count);
      using std::swap;
      swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(j)]);
    }
  }
};

}  // namespace Orin
