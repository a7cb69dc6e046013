/*
 * Tests small geometry helpers: clamping a point, the sign of a number, the smallest box around
 * some points, and the walk over the grid cells a segment passes. Bounds are built from centre and
 * size, not from two corners. The walk is a lazy sequence and may name a cell twice.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "orin/math/MathUtil.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using Orin::MathUtil;

// Runs the walk to its end and keeps repeats and order, as both are part of what is tested.
std::vector<Vector2Int> Walk(Vector2Int first, Vector2Int last) {
  std::vector<Vector2Int> out;
  for (Vector2Int c : MathUtil::CollideCellsByLineSegment(first, last)) out.push_back(c);
  return out;
}

TEST(MathUtil, Clamp) {
  const Orin::Bounds box({0, 0, 0}, {2, 4, 6});
  // The size (2, 4, 6) reaches 1, 2 and 3 from the centre, so 5 becomes 1, −5 becomes −2, and z
  // stays.
  EXPECT_EQ(MathUtil::Clamp(Vector3(5, -5, 1), box), Vector3(1, -2, 1));
  EXPECT_EQ(MathUtil::Clamp(Engine::Vector2(-3, 9), Engine::Rect{0, 0, 10, 5}), Vector3(0, 5, 0));
}

TEST(MathUtil, Normalize) {
  EXPECT_EQ(MathUtil::Normalize(-0.2f), -1);
  EXPECT_EQ(MathUtil::Normalize(0), 0);
  EXPECT_EQ(MathUtil::Normalize(7), 1);
}

TEST(MathUtil, ComputeMinBounds) {
  const std::vector<Vector3> two = {{0, 0, 0}, {2, 4, 6}};
  EXPECT_EQ(MathUtil::ComputeMinBounds(two), Orin::Bounds({1, 2, 3}, {2, 4, 6}));
  const std::vector<Vector3> one = {{3, -1, 2}};
  EXPECT_EQ(MathUtil::ComputeMinBounds(one), Orin::Bounds({3, -1, 2}, {0, 0, 0}));
  const std::vector<Vector3> spread = {{1, 5, 0}, {-1, 2, 0}, {0, 3, -4}};
  // x spans −1 to 1, y spans 2 to 5 and z spans −4 to 0, which gives the centre (0, 3.5, −2).
  EXPECT_EQ(MathUtil::ComputeMinBounds(spread), Orin::Bounds({0, 3.5f, -2}, {2, 3, 4}));
  EXPECT_THROW(MathUtil::ComputeMinBounds(std::vector<Vector3>{}), std::invalid_argument);
}

TEST(MathUtil, SegmentWalk) {
  struct Case {
    Vector2Int first, last;
    std::vector<Vector2Int> expected;
  };
  // A slanted segment gives two entries per step along its longer axis, and they differ only where
  // the line meets a cell border. For (0, 0) to (3, 1), y is 1/3 at x = 1 and 2/3 at x = 2, hence
  // rows 0 and 1.
  const std::vector<Case> cases = {
      {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{3, 0}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // rows and columns go up from the smaller end
      {{2, 3}, {2, 1}, {{2, 1}, {2, 2}, {2, 3}}},
      {{4, 4}, {4, 4}, {{4, 4}}},
      // Crosses the row border exactly at x = 1: both (1, 1) and (1, 0).
      {{0, 0}, {2, 1}, {{0, 0}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 1}}},
      {{0, 0}, {-2, -1}, {{0, 0}, {0, 0}, {-1, 0}, {-1, -1}, {-2, -1}, {-2, -1}}},
      // y is the major axis.
      {{0, 0}, {1, 2}, {{0, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {1, 2}}},
      {{0, 0}, {3, 1}, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 1}, {2, 1}, {3, 1}, {3, 1}}},
      {{1, 1}, {2, 2}, {{1, 1}, {1, 1}, {2, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    const auto cells = Walk(c.first, c.last);
    EXPECT_EQ(cells, c.expected) << "(" << c.first.x << "," << c.first.y << ") -> (" << c.last.x << ","
                                 << c.last.y << ")";
  }
}

TEST(MathUtil, SegmentWalkIsLazy) {
  // A very long segment costs nothing until it is walked, and stopping early is fine.
  auto cells = MathUtil::CollideCellsByLineSegment({0, 0}, {1'000'000'000, 7});
  int taken = 0;
  for (Vector2Int c : cells) {
    // After a few steps of so flat a line, y is still almost 0.
    EXPECT_EQ(c.y, 0);
    if (++taken == 10) break;
  }
  EXPECT_EQ(taken, 10);
}

}  // namespace
