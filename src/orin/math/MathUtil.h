#pragma once
#include <span>

#include "engine/base/Math.h"
#include "orin/math/Bounds.h"
#include "orin/math/Generator.h"

namespace Orin {

struct MathUtil {
  // Each coordinate clamped between the box's minimum and maximum.
  static Engine::Vector3 Clamp(Engine::Vector3 v, const Bounds& b);
  // x to [xMin, xMax], y to [yMin, yMax]; z of the result is 0.
  static Engine::Vector3 Clamp(Engine::Vector2 v, const Engine::Rect& rect);
  // The sign of the value: 1, -1, or 0 for 0 (and for NaN, which has no sign to give).
  static float Normalize(float value);
  // The smallest box holding every position. Throws std::invalid_argument for none.
  static Bounds ComputeMinBounds(std::span<const Engine::Vector3> positions);
  // The grid cells a segment between two cells crosses, first to last, computed as they are
  // walked. Along a slanted segment each step gives two cells: both neighbours across the
  // minor axis where the segment runs exactly between them, otherwise the same cell twice.
  static Generator<Engine::Vector2Int> CollideCellsByLineSegment(Engine::Vector2Int firstPoint,
                                                                 Engine::Vector2Int lastPoint);
};

}  // namespace Orin
