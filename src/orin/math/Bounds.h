/*
 * Keeps only centre and full size and works out half-size and corners on each call, so they cannot
 * drift apart.
 */
#pragma once
// An axis-aligned box given by its centre and size.
#include "engine/base/Math.h"

namespace Orin {

struct Bounds {
  Engine::Vector3 center;
  Engine::Vector3 size;

  constexpr Bounds() = default;
  constexpr Bounds(Engine::Vector3 center_, Engine::Vector3 size_) : center(center_), size(size_) {}
  // Corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and size (2, 4, 6).
  static constexpr Bounds FromMinMax(Engine::Vector3 min, Engine::Vector3 max) {
    return {(min + max) * 0.5f, max - min};
  }

  constexpr Engine::Vector3 extents() const { return size * 0.5f; }
  constexpr Engine::Vector3 min() const { return center - extents(); }
  constexpr Engine::Vector3 max() const { return center + extents(); }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Orin
