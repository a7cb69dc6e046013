/*
 * Tests a weighted choice in which each added value owns a stretch of the range as long as its
 * weight. Select calls a function given by the caller with the bounds of that range and returns
 * the value whose stretch holds the drawn number, so a test can fix the draw or use a seeded
 * engine.
 */
#include "orin/math/WeightedRandom.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// A repeatable draw in [min, max).
struct SeededRange {
  std::minstd_rand engine{12345};
  float operator()(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine); }
};

TEST(WeightedRandom, ZeroWeightAddsNothingAndNegativeWeightIsAnError) {
  Orin::WeightedRandom<char> choice;
  choice.Add(0, 'z');
  EXPECT_EQ(choice.Count(), 0u);
  EXPECT_THROW(choice.Add(-1, 'n'), std::invalid_argument);
  choice.Add(2, 'a');
  EXPECT_EQ(choice.Count(), 1u);
  // A weightless value never comes up, even at the bottom of the range.
  EXPECT_EQ(choice.Select([](float min, float) { return min; }), 'a');
  EXPECT_THROW(Orin::WeightedRandom<char>().Select([](float min, float) { return min; }), std::logic_error);
}

TEST(WeightedRandom, DrawsLandInTheirValuesShareOfTheRange) {
  Orin::WeightedRandom<char> choice;
  choice.Add(1, 'a');
  choice.Add(3, 'b');
  choice.Add(2, 'c');  // keys 1, 4, 6
  struct Case {
    // The upper end of a stretch belongs to its value: 1 still gives 'a', and 1.01 is the first
    // case for 'b'.
    float r;
    char expected;
  } cases[] = {{0, 'a'}, {0.5f, 'a'}, {1, 'a'}, {1.01f, 'b'}, {4, 'b'}, {4.5f, 'c'}, {5.999f, 'c'}};
  for (const Case& c : cases) EXPECT_EQ(choice.Select([&](float, float) { return c.r; }), c.expected) << c.r;
  float seenMax = 0;
  choice.Select([&](float min, float max) {
    seenMax = max;
    return min;
  });
  EXPECT_FLOAT_EQ(seenMax, 6);
}

TEST(WeightedRandom, WeightThreeComesUpThreeTimesAsOftenAsWeightOne) {
  Orin::WeightedRandom<int> choice;
  choice.Add(1, 0);
  choice.Add(3, 1);
  SeededRange range;
  int counts[2] = {};
  // The engine must advance in this one object; if Select drew from a copy, every draw would be
  // the same.
  for (int i = 0; i < 40000; ++i) ++counts[choice.Select(range)];
  // About 30000 to 10000 draws are expected, and 0.15 is some four standard deviations of their
  // ratio.
  EXPECT_NEAR(static_cast<double>(counts[1]) / counts[0], 3.0, 0.15);
}

TEST(WeightedRandom, AddingAfterASelectionCountsTheNewValue) {
  Orin::WeightedRandom<char> choice;
  choice.Add(1, 'a');
  EXPECT_EQ(choice.Select([](float, float max) { return max * 0.99f; }), 'a');
  choice.Add(1, 'b');
  // The range has grown to 2, so the draw of 1.98 lies beyond the stretch of 'a'; a total kept
  // from the first Select would miss 'b'.
  EXPECT_EQ(choice.Select([](float, float max) { return max * 0.99f; }), 'b');
}

}  // namespace
