/*
 * Awaits the given tasks one by one in vector order; as tasks start eagerly, they already overlap
 * and this only collects their ends.
 */
#pragma once
// Waits for every task; rethrows the first exception once all have ended.
#include <exception>
#include <vector>

#include "engine/async/Task.h"

namespace Engine {

inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      // First in vector order, not in time: if the third task fails before the first one does, the
      // first one's exception is still kept.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::exception_ptr first;
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) {
    try {
      results.push_back(co_await t);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

template <class... Tasks>
Task<> WhenAll(Task<>&& first, Task<>&& second, Tasks&&... rest) {
  // Filled by push_back because an initializer list would copy, and Task can only be moved.
  std::vector<Task<>> all;
  all.push_back(std::move(first));
  all.push_back(std::move(second));
  (all.push_back(std::move(rest)), ...);
  return WhenAll(std::move(all));
}

}  // namespace Engine
