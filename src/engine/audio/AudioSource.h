#pragma once
// A component that plays one clip at a time into a mixer group.
//
//   auto* source = object->AddComponent<Engine::AudioSource>();
//   source->SetClip(clip);
//   source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Music").front());
//   source->SetLoop(true);
//   source->Play();          // isPlaying() from now on; time() follows the frames
//
// A source started before its clip's data is loaded asks for the data and starts sounding
// when it arrives; meanwhile it is playing at time 0. A clip that failed to load plays as
// silence of length 0: once, it ends at once; looping, it plays silence until stopped.
// Disabling the component stops it. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioMixerGroup;
class AudioModule;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
  // None plays straight to the output.
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

  // The play position in seconds; setting it while playing jumps there.
  float time() const;
  void SetTime(float seconds);
  bool isPlaying() const { return playing_; }

  // From time() when stopped; from the beginning when already playing.
  void Play();
  // Stops and rewinds to 0.
  void Stop();

 protected:
  void OnDisable() override;

 private:
  friend class AudioModule;

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> output_;
  float volume_ = 1;
  bool loop_ = false;
  bool playing_ = false;

  // Playback bookkeeping kept by the audio module.
  std::int64_t positionFrames_ = 0;  // last known position at the output rate
  std::uint64_t instance_ = 0;       // one per Play, so the mixer tells plays apart
  std::uint32_t seekSerial_ = 0;     // bumped by SetTime while sounding
  int slot_ = -1;                    // the mixer voice while sounding, -1 before and after
  bool active_ = false;              // in the module's list of playing sources
};

}  // namespace Engine
