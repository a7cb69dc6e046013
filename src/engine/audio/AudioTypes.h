#pragma once
// What every part of the audio shares: the output format and decoded sample data.
#include <cstdint>
#include <vector>

namespace Engine {

// Everything is mixed at one rate and channel layout; clips are resampled to it when they
// are decoded, so the mixer never converts while it plays.
inline constexpr int kAudioOutputRate = 48000;
inline constexpr int kAudioOutputChannels = 2;

// At or below this level a gain is silence, not merely quiet: a volume slider at its floor
// must mute even when a positive trim is added on top of it.
inline constexpr float kAudioSilenceDb = -80.0f;
inline constexpr float kAudioMaxDb = 20.0f;

// Decibels to a linear factor, with the floor as exact silence.
float DbToGain(float db);

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Decoded samples at the output rate, interleaved, one or two channels. Immutable once
// made, so the audio thread can read it while the main thread holds it alive.
struct PcmData {
  std::vector<float> samples;
  int channels = 1;
  std::int64_t frames = 0;
};

}  // namespace Engine
