/*
 * Mixes the voice slots, the fading tails and the reverb into interleaved stereo. Each Render
 * takes the newest published commands if it can get the lock, applies them to the voices, mixes in
 * blocks of at most kMaxBlockFrames and then reports positions and the data still in use. Only the
 * shared commands, their fresh flag and the report are guarded by the mutex; voices, tails and
 * reverb belong to the rendering thread. A voice that is replaced or jumps is copied to a tail,
 * which fades out while its slot carries on.
 */
#include "engine/audio/AudioRenderer.h"

#include <algorithm>

namespace Engine {

namespace {
// How long the reverb keeps ringing after the last send before it is cleared and skipped.
constexpr int kReverbTailFrames = kAudioOutputRate * 4;
// So large that taking a block off it still leaves it above kReverbTailFrames, so RenderBlock
// neither processes nor clears the reverb again until something is sent.
constexpr int kReverbIdle = 1 << 30;
}  // namespace

AudioRenderer::AudioRenderer()
    : send_(static_cast<std::size_t>(kMaxBlockFrames) * 2, 0.0f),
      streamBlock_(static_cast<std::size_t>(kMaxBlockFrames) * 2, 0.0f) {}

// A second call before the renderer looks replaces the first, so the commands must describe the
// whole wanted state, not changes. Only the first `count` slots are copied.
void AudioRenderer::Publish(const AudioCommands& commands) {
  std::lock_guard lock(mutex_);
  shared_.generation = commands.generation;
  shared_.count = commands.count;
  std::copy_n(commands.voices.begin(), commands.count, shared_.voices.begin());
  fresh_ = true;
}

// Entries past the counts keep whatever the caller's report held before.
void AudioRenderer::ReadBack(AudioReport& report) {
  std::lock_guard lock(mutex_);
  report.consumedGeneration = report_.consumedGeneration;
  report.count = report_.count;
  std::copy_n(report_.voices.begin(), report_.count, report.voices.begin());
  report.inUseCount = report_.inUseCount;
  std::copy_n(report_.inUse.begin(), report_.inUseCount, report.inUse.begin());
}

void AudioRenderer::Render(float* out, int frames) {
  Exchange();
  while (frames > 0) {
    int n = std::min(frames, kMaxBlockFrames);
    RenderBlock(out, n);
    out += static_cast<std::ptrdiff_t>(n) * 2;
    frames -= n;
  }
  Report();
}

// If the main thread holds the lock, this report is dropped and a later Exchange or Report
// delivers the newer state.
void AudioRenderer::Report() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (lock.owns_lock()) WriteReport();
}

void AudioRenderer::Exchange() {
  // Never wait for the main thread: if it is copying right now, this block plays the
  // commands we already have.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  if (fresh_) {
    current_.generation = shared_.generation;
    current_.count = shared_.count;
    std::copy_n(shared_.voices.begin(), shared_.count, current_.voices.begin());
    fresh_ = false;
    Apply(current_);
  }
  WriteReport();
}

// Ended voices still list their data until their slot gets another instance, and tails list theirs
// until the fade is over. This is what tells the main thread when memory can go.
void AudioRenderer::WriteReport() {
  report_.consumedGeneration = generation_;
  report_.count = voiceCount_;
  int inUse = 0;
  for (int s = 0; s < voiceCount_; ++s) {
    const Voice& v = voices_[s];
    report_.voices[s] = {v.instance, v.position, v.seekSerial, v.ended};
    if (v.pcm) report_.inUse[inUse++] = v.pcm;
    if (v.stream) report_.inUse[inUse++] = v.stream;
  }
  for (int t = 0; t < tailCount_; ++t)
    report_.inUse[inUse++] = tails_[t].stream ? static_cast<const void*>(tails_[t].stream) : tails_[t].pcm;
  report_.inUseCount = inUse;
}

// The ramp starts from the gain reached so far, so retargeting in mid-ramp makes no jump. `frames`
// is a divisor and must be above 0. Going from 0 to 0.5 over 240 frames adds about 0.002 a frame.
void AudioRenderer::Retarget(Voice& v, float gain, float send, int frames) {
  v.targetGain = gain;
  v.targetSend = send;
  v.rampLeft = frames;
  v.gainStep = (gain - v.gain) / static_cast<float>(frames);
  v.sendStep = (send - v.send) / static_cast<float>(frames);
}

// The copy keeps position and stream serial, so the fade goes on exactly where the voice was cut.
// A voice that is silent and staying so needs no tail.
void AudioRenderer::FadeOut(const Voice& v) {
  if ((!v.pcm && !v.stream) || (v.gain == 0 && v.send == 0 && v.targetGain == 0 && v.targetSend == 0)) return;
  if (tailCount_ == kMaxAudioTails) return;  // so many at once that one more cut is not heard
  Voice& tail = tails_[tailCount_++];
  tail = v;
  tail.tail = true;
  Retarget(tail, 0, 0);
}

void AudioRenderer::Apply(const AudioCommands& commands) {
  static const VoiceCommand kSilent{};
  // Slots dropped since the last commands must be visited too: when the count falls from 5 to 3,
  // slots 3 and 4 meet kSilent and fade out.
  int slots = std::max(commands.count, voiceCount_);
  for (int s = 0; s < slots; ++s) {
    const VoiceCommand& c = s < commands.count ? commands.voices[s] : kSilent;
    Voice& v = voices_[s];
    // Another instance means another play, even of the same clip. The old voice has to be copied
    // to a tail before the slot is wiped.
    if (c.instance != v.instance) {
      if (v.instance != 0 && !v.ended) FadeOut(v);
      v = Voice{};
      if (c.instance == 0 || (!c.pcm && !c.stream)) continue;
      v.pcm = c.pcm;
      v.stream = c.stream;
      v.streamSerial = c.streamSerial;
      v.instance = c.instance;
      v.position = c.startFrame;
      v.seekSerial = c.seekSerial;
      v.loop = c.loop;
      // Never start on a jump: mid-clip over the full ramp, from the top over a short one
      // (a file may open mid-waveform, and so may a loop's first round).
      Retarget(v, c.gain, c.send, c.startFrame > 0 ? kAudioRampFrames : kAudioStartRampFrames);
      continue;
    }
    if (v.instance == 0) continue;
    v.loop = c.loop;
    // The fade-out copies the old position before it is overwritten; the voice then rises from
    // silence at the new one. A jump also revives a voice that had ended.
    if (c.seekSerial != v.seekSerial) {
      if (!v.ended) FadeOut(v);
      v.position = c.seekFrame;
      v.seekSerial = c.seekSerial;
      v.streamSerial = c.streamSerial;
      v.ended = false;
      v.gain = v.send = 0;
      Retarget(v, c.gain, c.send);
    } else if (c.gain != v.targetGain || c.send != v.targetSend) {
      Retarget(v, c.gain, c.send);
    }
  }
  voiceCount_ = commands.count;
  generation_ = commands.generation;
}

namespace {
// Streams hand over floats; whole-decoded clips hold 16-bit samples, widened as they are read.
inline float Widen(float x) { return x; }
inline float Widen(std::int16_t x) { return FromPcm16(x); }
}  // namespace

template <typename Sample>
void AudioRenderer::Accumulate(Voice& v, const Sample* x, bool stereo, int n, float* d, float* r, bool& sent) {
  // Callers never pass more than rampLeft frames while a ramp runs, so it ends exactly at 0 and
  // the final gains can be set free of rounding error.
  if (v.rampLeft > 0) {
    float g = v.gain, s = v.send;
    for (int i = 0; i < n; ++i) {
      g += v.gainStep;
      s += v.sendStep;
      float left = stereo ? Widen(x[2 * i]) : Widen(x[i]);
      float right = stereo ? Widen(x[2 * i + 1]) : left;
      d[2 * i] += left * g;
      d[2 * i + 1] += right * g;
      r[2 * i] += left * s;
      r[2 * i + 1] += right * s;
    }
    v.rampLeft -= n;
    if (v.rampLeft == 0) {
      g = v.targetGain;
      s = v.targetSend;
    }
    v.gain = g;
    v.send = s;
    // A send that ramps down to 0 ends at s == 0 but still fed the reverb, hence the test of the
    // step.
    if (v.sendStep != 0 || s != 0) sent = true;
    return;
  }
  const float g = v.gain, s = v.send;
  if (g != 0) {
    if (stereo) {
      for (int i = 0; i < 2 * n; ++i) d[i] += Widen(x[i]) * g;
    } else {
      for (int i = 0; i < n; ++i) {
        d[2 * i] += Widen(x[i]) * g;
        d[2 * i + 1] += Widen(x[i]) * g;
      }
    }
  }
  if (s != 0) {
    sent = true;
    if (stereo) {
      for (int i = 0; i < 2 * n; ++i) r[i] += Widen(x[i]) * s;
    } else {
      for (int i = 0; i < n; ++i) {
        r[2 * i] += Widen(x[i]) * s;
        r[2 * i + 1] += Widen(x[i]) * s;
      }
    }
  }
}

bool AudioRenderer::MixVoice(Voice& v, float* dry, float* send, int frames, bool& sent) {
  int done = 0;
  if (v.stream) {
    const bool stereo = v.stream->channels() == 2;
    while (done < frames) {
      int want = frames - done;
      // Stop at the end of the ramp, since Accumulate treats a whole run as either ramping or
      // steady.
      if (v.rampLeft > 0) want = std::min(want, v.rampLeft);
      bool ended = false;
      int n = v.stream->Read(streamBlock_.data(), want, v.streamSerial, !v.tail, v.loop, v.position, ended);
      if (ended) {
        v.ended = true;
        return false;
      }
      if (n == 0) {
        if (v.tail) return false;  // a fade-out is not worth waiting for
        return true;  // the decoder is behind or the jump is not done: silence for now
      }
      Accumulate(v, streamBlock_.data(), stereo, n, dry + static_cast<std::ptrdiff_t>(done) * 2,
                 send + static_cast<std::ptrdiff_t>(done) * 2, sent);
      done += n;
    }
    return true;
  }
  const PcmData& pcm = *v.pcm;
  const std::int16_t* data = pcm.samples.data();
  const std::int64_t length = pcm.frames;
  const bool stereo = pcm.channels == 2;
  while (done < frames) {
    // A looping clip of 1000 frames at position 900, asked for 512 with no ramp running, gives 100
    // frames, returns to 0 and gives 412 more. An empty clip ends even when looping.
    if (v.position >= length) {
      if (v.loop && length > 0) {
        v.position = 0;
      } else {
        v.ended = true;
        return false;
      }
    }
    int n = static_cast<int>(std::min<std::int64_t>(frames - done, length - v.position));
    if (v.rampLeft > 0) n = std::min(n, v.rampLeft);
    Accumulate(v, data + v.position * pcm.channels, stereo, n, dry + static_cast<std::ptrdiff_t>(done) * 2,
               send + static_cast<std::ptrdiff_t>(done) * 2, sent);
    v.position += n;
    done += n;
  }
  return true;
}

void AudioRenderer::RenderBlock(float* out, int frames) {
  // Voices add to both buffers, so they must start at zero.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  std::fill(send_.begin(), send_.begin() + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  bool sent = false;
  for (int s = 0; s < voiceCount_; ++s) {
    Voice& v = voices_[s];
    if (v.instance != 0 && (v.pcm || v.stream) && !v.ended) MixVoice(v, out, send_.data(), frames, sent);
  }
  for (int t = 0; t < tailCount_;) {
    Voice& tail = tails_[t];
    // A tail only has its fade left to play; past that it is gone.
    int n = std::min(frames, tail.rampLeft);
    bool more = n > 0 && MixVoice(tail, out, send_.data(), n, sent);
    if (!more || tail.rampLeft == 0) {
      // The last tail takes this place, and `t` stays put so that it is mixed as well.
      tail = tails_[--tailCount_];
      continue;
    }
    ++t;
  }
  if (sent) reverbQuietFrames_ = 0;
  else if (reverbQuietFrames_ < kReverbTailFrames) reverbQuietFrames_ += frames;
  if (reverbQuietFrames_ < kReverbTailFrames) {
    reverb_.Process(send_.data(), out, frames);
  } else if (reverbQuietFrames_ - frames < kReverbTailFrames) {
    reverb_.Clear();  // rung out: start clean next time
    reverbQuietFrames_ = kReverbIdle;
  }
  // Trims of +15 dB on a loud voice can pass full scale; clip here rather than leave it to
  // whatever the device does with floats beyond it.
  for (float* s = out; s != out + static_cast<std::ptrdiff_t>(frames) * 2; ++s) *s = std::clamp(*s, -1.0f, 1.0f);
}

}  // namespace Engine
