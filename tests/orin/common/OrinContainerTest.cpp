/*
 * Checks a builder that fills a fixed number of places and the shared array that takes over its
 * storage without copying. Both reject positions outside their range by throwing.
 */
#include "orin/common/OrinContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace Orin {
namespace {

TEST(ArrayBuilder, FillsAFixedCapacity) {
  ArrayBuilder<std::string> b(3);
  EXPECT_EQ(b.Length(), 0);
  b.Add("a");
  b.Add("b");
  // Enumeration sees what was added when it began.
  std::vector<std::string> seen(b.begin(), b.end());
  b.Add("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  // The fourth Add finds all three places taken; it throws and leaves the length at 3.
  EXPECT_THROW(b.Add("d"), std::out_of_range);
  EXPECT_EQ(b.Length(), 3);
  const SharedArray<std::string> array = SharedArray<std::string>::FromBuilder(b);
  EXPECT_EQ(array.ToVector(), (std::vector<std::string>{"a", "b", "c"}));
  // The array is handed on, not copied.
  EXPECT_EQ(array.begin(), b.Array().get());
}

TEST(ArrayBuilder, EmptyAndNegativeCapacities) {
  // Zero is a valid capacity that accepts nothing, while a negative one is refused by the
  // constructor.
  ArrayBuilder<int> empty(0);
  EXPECT_THROW(empty.Add(1), std::out_of_range);
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_TRUE(SharedArray<int>::FromBuilder(empty).Empty());
  EXPECT_THROW(ArrayBuilder<int>(-1), std::invalid_argument);
}

TEST(SharedArray, CopiesShareAndCompareByElements) {
  const SharedArray<int> a{1, 2, 3};
  const SharedArray<int> copy = a;
  // Copying shares the storage, but equality looks at the elements, so separately built arrays can
  // be equal too.
  EXPECT_TRUE(copy.SharesStorageWith(a));
  EXPECT_EQ(copy, SharedArray<int>(std::vector<int>{1, 2, 3}));
  EXPECT_NE(a, (SharedArray<int>{1, 2}));
  EXPECT_EQ(a.At(2), 3);
  EXPECT_THROW(a.At(3), std::out_of_range);
  EXPECT_THROW(a.At(-1), std::out_of_range);
  EXPECT_EQ(SharedArray<int>(), SharedArray<int>(std::vector<int>{}));
}

}  // namespace
}  // namespace Orin
