/*
 * Holds a source's play state and position, and tells the audio module when to take the source up
 * or drop it. The module is looked up on each use and may be absent, in which case only the
 * source's own state changes. Play marks the source as playing before handing it over; Stop, also
 * reached through disabling or a change of clip, rewinds it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"

namespace Engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  if (auto* audio = AudioModule::Current()) audio->Deactivate(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // Clamping alone would let NaN through, since its comparisons with the bounds are false.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::time() const { return static_cast<float>(static_cast<double>(positionFrames_) / kAudioOutputRate); }

void AudioSource::SetTime(float seconds) {
  double limit = clip_ ? clip_->length() : 0.0;
  double t = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, limit);
  // Whole frames at the output rate: 1.5 seconds become frame 72000.
  positionFrames_ = static_cast<std::int64_t>(std::llround(t * kAudioOutputRate));
  if (slot_ >= 0) ++seekSerial_;
}

void AudioSource::Play() {
  if (!clip_) return;
  auto* audio = AudioModule::Current();
  if (playing_) {
    positionFrames_ = 0;  // a second Play starts over
    if (audio) audio->ReleaseSlot(*this);
  }
  playing_ = true;
  if (clip_->loadState() == AudioDataLoadState::Unloaded) clip_->LoadAudioData();
  if (audio) audio->Activate(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  positionFrames_ = 0;
  if (auto* audio = AudioModule::Current()) audio->Deactivate(*this);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
