#pragma once
#include <array>

#include "engine/base/Math.h"

namespace Orin {

struct Vector2IntUtil {
  // Right, up, left, down: the order in which board neighbours are visited.
  static constexpr std::array<Engine::Vector2Int, 4> Directions{
      Engine::Vector2Int{1, 0}, Engine::Vector2Int{0, 1}, Engine::Vector2Int{-1, 0}, Engine::Vector2Int{0, -1}};
};

}  // namespace Orin
