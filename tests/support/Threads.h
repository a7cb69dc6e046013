#pragma once
// For a test of what threads do (two at once, work off the main thread, an order decided by
// which finishes first): the browser build has one thread, where such a test skips, or
// expects the work on the main thread (kThreads false).
#include <gtest/gtest.h>

namespace Testing {
#ifdef __EMSCRIPTEN__
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif
}  // namespace Testing

#ifdef __EMSCRIPTEN__
#define ORIN_TEST_NEEDS_THREADS() GTEST_SKIP() << "the browser build has one thread"
#else
#define ORIN_TEST_NEEDS_THREADS() static_cast<void>(0)
#endif
