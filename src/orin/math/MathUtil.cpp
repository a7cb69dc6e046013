#include "orin/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Orin {

using Engine::Vector2Int;
using Engine::Vector3;

Vector3 MathUtil::Clamp(Vector3 v, const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  // min/max rather than std::clamp: a box of negative size must not be undefined behaviour.
  return {std::max(lo.x, std::min(v.x, hi.x)), std::max(lo.y, std::min(v.y, hi.y)),
          std::max(lo.z, std::min(v.z, hi.z))};
}

Vector3 MathUtil::Clamp(Engine::Vector2 v, const Engine::Rect& rect) {
  return {std::max(rect.xMin(), std::min(v.x, rect.xMax())), std::max(rect.yMin(), std::min(v.y, rect.yMax())), 0};
}

float MathUtil::Normalize(float value) {
  if (value > 0) return 1;
  if (value < 0) return -1;
  return 0;
}

Bounds MathUtil::ComputeMinBounds(std::span<const Vector3> positions) {
  if (positions.empty()) throw std::invalid_argument("ComputeMinBounds needs at least one position");
  Vector3 lo = positions.front(), hi = positions.front();
  for (const Vector3& p : positions.subspan(1)) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

namespace {
// The walk along a slanted segment, written over (major, minor) so that one loop serves both
// the x-major and the y-major case; `make` puts the coordinates back in (x, y) order.
template <class Make>
Generator<Vector2Int> SlantedWalk(int firstMajor, int firstMinor, int dMajor, int dMinor, Make make) {
  const int steps = std::abs(dMajor);
  const int sign = dMajor > 0 ? 1 : -1;
  const float majorHalf = dMajor > 0 ? 0.5f : -0.5f;
  const float minorHalf = dMinor > 0 ? 0.5f : -0.5f;
  for (int i = 0; i <= steps; ++i) {
    const float oMajor = static_cast<float>(i * sign) + majorHalf;
    const float oMinor =
        static_cast<float>(static_cast<long long>(i) * dMinor) / static_cast<float>(steps) + minorHalf;
    const int major = firstMajor + static_cast<int>(std::trunc(oMajor));
    // Nudging both ways finds the two cells when the segment runs exactly along a border.
    co_yield make(major, firstMinor + static_cast<int>(std::trunc(oMinor + 0.01f)));
    co_yield make(major, firstMinor + static_cast<int>(std::trunc(oMinor - 0.01f)));
  }
}
}  // namespace

Generator<Vector2Int> MathUtil::CollideCellsByLineSegment(Vector2Int firstPoint, Vector2Int lastPoint) {
  if (firstPoint.y == lastPoint.y) {
    for (int x = std::min(firstPoint.x, lastPoint.x); x <= std::max(firstPoint.x, lastPoint.x); ++x)
      co_yield Vector2Int{x, firstPoint.y};
    co_return;
  }
  if (firstPoint.x == lastPoint.x) {
    for (int y = std::min(firstPoint.y, lastPoint.y); y <= std::max(firstPoint.y, lastPoint.y); ++y)
      co_yield Vector2Int{firstPoint.x, y};
    co_return;
  }
  const Vector2Int d = lastPoint - firstPoint;
  if (std::abs(d.x) >= std::abs(d.y)) {
    for (const Vector2Int cell : SlantedWalk(firstPoint.x, firstPoint.y, d.x, d.y,
                                             [](int major, int minor) { return Vector2Int{major, minor}; }))
      co_yield cell;
  } else {
    for (const Vector2Int cell : SlantedWalk(firstPoint.y, firstPoint.x, d.y, d.x,
                                             [](int major, int minor) { return Vector2Int{minor, major}; }))
      co_yield cell;
  }
}

}  // namespace Orin
