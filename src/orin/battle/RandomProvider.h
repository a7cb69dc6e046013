#pragma once
// The game's random source: Marsaglia's xorshift on 32 bits (shifts 13, 17, 5), one
// generator per thread so that draws never take a lock.
#include <atomic>
#include <cstdint>

namespace Orin {

class RandomProvider {
 public:
  // One thread's generator.
  class Core {
   public:
    // The state is the given seed value after one xorshift step. A zero state would stay
    // zero for ever, so it is replaced by a fixed non-zero one.
    explicit Core(std::int32_t seedValue);
    // Returns the current state and steps it.
    std::uint32_t Next();
    std::uint32_t state() const { return state_; }

    static constexpr std::uint32_t Step(std::uint32_t s) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      return s;
    }
    static constexpr std::uint32_t ZeroReplacement = 0x9E3779B9u;

   private:
    std::uint32_t state_;
  };

  // The calling thread's generator, made on its first use from the next shared seed.
  static Core& GetThreadRandom();
  // Restarts the calling thread's generator from a known seed value, as if it had taken that
  // value from the shared seed: replays, simulations and tests use it for a repeatable deal.
  static void ResetThreadRandom(std::int32_t seedValue);
  // The shared seed: the millisecond tick of first use, raised by one for each new thread.
  static std::int32_t seed();

 private:
  static std::atomic<std::int32_t>& Seed();
};

}  // namespace Orin
