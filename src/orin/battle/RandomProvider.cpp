/*
 * Gives each thread its own generator, created lazily from an atomic seed that all threads share.
 * Only taking a seed touches shared state; later draws stay within the thread, and a reset
 * replaces just the caller's generator.
 */
#include "orin/battle/RandomProvider.h"

#include <chrono>
#include <memory>

namespace Orin {

namespace {
thread_local std::unique_ptr<RandomProvider::Core> threadCore;

std::int32_t MillisecondTick() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
}
}  // namespace

RandomProvider::Core::Core(std::int32_t seedValue) : state_(Step(static_cast<std::uint32_t>(seedValue))) {
  // Each xorshift is invertible, so only a seed value of 0 arrives here as zero.
  if (state_ == 0) state_ = ZeroReplacement;
}

std::uint32_t RandomProvider::Core::Next() {
  std::uint32_t value = state_;
  state_ = Step(state_);
  return value;
}

std::atomic<std::int32_t>& RandomProvider::Seed() {
  // A function-local static is initialised once, even when several threads arrive together, so
  // they all count up from the same tick.
  static std::atomic<std::int32_t> value{MillisecondTick()};
  return value;
}

std::int32_t RandomProvider::seed() { return Seed().load(); }

RandomProvider::Core& RandomProvider::GetThreadRandom() {
  if (!threadCore) {
    // Wrapping add, so a tick near the top of the range never overflows a signed value.
    std::int32_t previous = Seed().fetch_add(1);
    auto taken = static_cast<std::int32_t>(static_cast<std::uint32_t>(previous) + 1u);
    threadCore = std::make_unique<Core>(taken);
  }
  return *threadCore;
}

void RandomProvider::ResetThreadRandom(std::int32_t seedValue) { threadCore = std::make_unique<Core>(seedValue); }

}  // namespace Orin
