#pragma once
// One pooled player of a sound player: a small object with one audio source. It is free
// while its source has no clip; it frees itself when its clip ends, and then lets go of the
// clip's data if nothing else plays that clip.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Orin {

class SoundObject : public Engine::Component {
 public:
  SoundObject();

  void Play(std::shared_ptr<Engine::AudioClip> clip, bool loop);
  void Stop();

  const std::shared_ptr<Engine::AudioClip>& Clip();
  bool IsPlaying();
  bool Loop();
  // Real seconds since the last Play.
  float ElapsedTime() const;
  const std::optional<std::string>& Channel() const { return channel_; }
  void SetChannel(std::optional<std::string> channel) { channel_ = std::move(channel); }
  bool IsFree();

  // Every sound object whose component is enabled, in every player.
  static const std::unordered_set<SoundObject*>& enabledInstances() { return EnabledInstances(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  static std::unordered_set<SoundObject*>& EnabledInstances();
  Engine::AudioSource* audioSource();

  Engine::Ref<Engine::AudioSource> audioSource_;
  double startedTime_ = 0;
  std::optional<std::string> channel_;
};

}  // namespace Orin
