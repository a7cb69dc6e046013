#pragma once
// What every part of the audio shares: the output format and decoded sample data.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Everything is mixed at one rate and channel layout; clips are resampled to it when they
// are decoded, so the mixer never resamples while it plays.
inline constexpr int kAudioOutputRate = 48000;
inline constexpr int kAudioOutputChannels = 2;

// At or below this level a gain is silence, not merely quiet: a volume slider at its floor
// must mute even when a positive trim is added on top of it.
inline constexpr float kAudioSilenceDb = -80.0f;
inline constexpr float kAudioMaxDb = 20.0f;

// Decibels to a linear factor, with the floor as exact silence.
float DbToGain(float db);

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Whole-decoded sounds are kept as 16-bit samples: half the memory of floats, and no
// sound we ship carries more than 16 bits. The mixer widens them as it reads.
inline constexpr float kPcm16Scale = 1.0f / 32768.0f;

inline std::int16_t ToPcm16(float x) {
  // Past full scale clips rather than wrapping round into a loud click; NaN is silence.
  float scaled = x * 32768.0f;
  if (std::isnan(scaled)) return 0;
  if (scaled <= -32768.0f) return -32768;
  if (scaled >= 32767.0f) return 32767;
  return static_cast<std::int16_t>(std::lrint(scaled));
}
inline float FromPcm16(std::int16_t s) { return static_cast<float>(s) * kPcm16Scale; }

// Decoded samples at the output rate, interleaved, one or two channels. Immutable once
// made, so the audio thread can read it while the main thread holds it alive.
struct PcmData {
  std::vector<std::int16_t> samples;
  int channels = 1;
  std::int64_t frames = 0;

  float at(std::size_t i) const { return FromPcm16(samples[i]); }
};

}  // namespace Engine
