#pragma once
// The largest single allocation made while a scope lives, for tests that show a hostile file
// costs nothing near what it claims. Counted through the sanitizers' allocation hooks, so only
// in sanitizer builds (as CI runs the tests); elsewhere `Counted()` is false and nothing is known.
#include <cstddef>

namespace Testing {

class LargestAllocation {
 public:
  LargestAllocation();
  ~LargestAllocation();
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;

  static bool Counted();
  std::size_t bytes() const;  // every thread's allocations count, not only this one's
};

}  // namespace Testing
