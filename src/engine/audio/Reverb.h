#pragma once
// A small stereo room reverb (parallel damped combs into series all-passes, after the
// well-known Schroeder/Moorer design). All memory is taken at construction, so processing
// never allocates and can run in the audio callback.
#include <vector>

namespace Engine {

class Reverb {
 public:
  Reverb();
  // Adds the reverberated `send` (interleaved stereo) to `out`.
  void Process(const float* send, float* out, int frames);
  void Clear();

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t at = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t at = 0;
  };
  static constexpr int kCombs = 4, kAllPasses = 2;
  Comb combs_[2][kCombs];
  AllPass allPasses_[2][kAllPasses];
};

}  // namespace Engine
