#pragma once
// The audio thread's half of the mixer. The main thread writes what should sound (one
// command per voice slot) and reads back where each voice is; the renderer swaps both under
// a lock held only for a copy, and never waits for it: when the main thread holds the lock,
// the block is mixed from the previous commands. Nothing here allocates after construction.
//
// A voice plays either decoded samples or a stream (a long sound decoded ahead of it, see
// AudioStream.h), which it reads from the jump numbered `streamSerial` on.
//
// Sample data and streams are passed as raw pointers. The main thread keeps each PcmData alive until the
// renderer has seen a generation of commands without it and reports no voice using it
// (voices that stop fade out over a few milliseconds first, so they stay in use a little).
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Reverb.h"

namespace Engine {

inline constexpr int kMaxAudioVoices = 256;
inline constexpr int kMaxAudioTails = 64;
// Gain changes, starts mid-clip, stops and jumps ramp over this long, so nothing clicks.
inline constexpr int kAudioRampFrames = kAudioOutputRate / 200;  // 5 ms
// Every sound also starts from silence over this long: a file that opens mid-waveform would
// otherwise start with a click. Short enough to keep a struck sound's attack.
inline constexpr int kAudioStartRampFrames = kAudioOutputRate / 500;  // 2 ms

struct VoiceCommand {
  const PcmData* pcm = nullptr;
  AudioStream* stream = nullptr;  // instead of pcm
  std::uint32_t streamSerial = 0;
  std::uint64_t instance = 0;  // 0: the slot is silent
  std::int64_t startFrame = 0;
  std::int64_t seekFrame = 0;
  std::uint32_t seekSerial = 0;
  float gain = 0;  // linear, to the output
  float send = 0;  // linear, to the reverb
  bool loop = false;
};

struct VoiceReport {
  std::uint64_t instance = 0;
  std::int64_t position = 0;
  std::uint32_t seekSerial = 0;
  bool ended = false;
};

struct AudioCommands {
  std::uint64_t generation = 0;
  int count = 0;  // slots in use are below this
  std::array<VoiceCommand, kMaxAudioVoices> voices;
};

struct AudioReport {
  std::uint64_t consumedGeneration = 0;
  int count = 0;
  std::array<VoiceReport, kMaxAudioVoices> voices;
  int inUseCount = 0;
  std::array<const void*, kMaxAudioVoices + kMaxAudioTails> inUse{};  // samples and streams
};

class AudioRenderer {
 public:
  static constexpr int kMaxBlockFrames = 4096;

  AudioRenderer();

  // Main thread.
  void Publish(const AudioCommands& commands);
  void ReadBack(AudioReport& report);

  // Audio thread (or the main thread without a device): takes the newest commands, mixes
  // `frames` stereo frames and reports where the voices got to.
  void Render(float* out, int frames);

 private:
  struct Voice {
    const PcmData* pcm = nullptr;
    AudioStream* stream = nullptr;
    std::uint32_t streamSerial = 0;
    bool tail = false;
    std::uint64_t instance = 0;
    std::int64_t position = 0;
    std::uint32_t seekSerial = 0;
    float gain = 0, gainStep = 0, targetGain = 0;
    float send = 0, sendStep = 0, targetSend = 0;
    int rampLeft = 0;
    bool loop = false;
    bool ended = false;
  };

  void Exchange();
  void Report();
  void WriteReport();
  void Apply(const AudioCommands& commands);
  void Retarget(Voice& v, float gain, float send, int frames = kAudioRampFrames);
  void FadeOut(const Voice& v);
  void RenderBlock(float* out, int frames);
  // Mixes one voice into the dry and send buffers; false once it has nothing more to play.
  bool MixVoice(Voice& v, float* dry, float* send, int frames, bool& sent);
  // Adds n frames of x (mono or stereo) at the voice's gains, moving its ramp on.
  template <typename Sample>
  static void Accumulate(Voice& v, const Sample* x, bool stereo, int n, float* dry, float* send, bool& sent);

  std::mutex mutex_;
  AudioCommands shared_;
  bool fresh_ = false;
  AudioReport report_;

  // Only the rendering thread touches these.
  AudioCommands current_;
  std::array<Voice, kMaxAudioVoices> voices_{};
  int voiceCount_ = 0;
  std::array<Voice, kMaxAudioTails> tails_{};
  int tailCount_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<float> send_;
  std::vector<float> streamBlock_;  // a stream voice's frames of this block
  Reverb reverb_;
  int reverbQuietFrames_ = 1 << 30;  // since the last block that sent anything; huge when idle
};

}  // namespace Engine
