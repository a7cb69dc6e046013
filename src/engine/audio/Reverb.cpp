#include "engine/audio/Reverb.h"

#include <algorithm>

namespace Engine {

namespace {
// Delay lengths in samples at 48 kHz, mutually prime so the echoes do not pile up; the right
// channel is a little longer for width.
constexpr int kCombLengths[4] = {1213, 1291, 1389, 1477};
constexpr int kAllPassLengths[2] = {607, 479};
constexpr int kStereoSpread = 25;
constexpr float kFeedback = 0.84f;
constexpr float kDamp = 0.2f;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.03f;
constexpr float kWet = 1.0f;
}  // namespace

Reverb::Reverb() {
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < kCombs; ++i) combs_[ch][i].buffer.assign(kCombLengths[i] + ch * kStereoSpread, 0.0f);
    for (int i = 0; i < kAllPasses; ++i)
      allPasses_[ch][i].buffer.assign(kAllPassLengths[i] + ch * kStereoSpread, 0.0f);
  }
}

void Reverb::Clear() {
  for (auto& channel : combs_)
    for (auto& c : channel) {
      std::fill(c.buffer.begin(), c.buffer.end(), 0.0f);
      c.store = 0;
    }
  for (auto& channel : allPasses_)
    for (auto& a : channel) std::fill(a.buffer.begin(), a.buffer.end(), 0.0f);
}

void Reverb::Process(const float* send, float* out, int frames) {
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < frames; ++i) {
      // Both channels feed both sides, as a room would.
      float input = (send[2 * i] + send[2 * i + 1]) * kInputGain;
      float acc = 0;
      for (auto& c : combs_[ch]) {
        float y = c.buffer[c.at];
        c.store = y * (1 - kDamp) + c.store * kDamp;
        c.buffer[c.at] = input + c.store * kFeedback;
        if (++c.at == c.buffer.size()) c.at = 0;
        acc += y;
      }
      for (auto& a : allPasses_[ch]) {
        float delayed = a.buffer[a.at];
        float y = delayed - acc;
        a.buffer[a.at] = acc + delayed * kAllPassFeedback;
        if (++a.at == a.buffer.size()) a.at = 0;
        acc = y;
      }
      out[2 * i + ch] += acc * kWet;
    }
  }
}

}  // namespace Engine
