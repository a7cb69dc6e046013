#pragma once
// Fades one audio source's volume. The start is always the volume at the first update; the
// target's object is the source's own.
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/Task.h"

namespace Orin::Tweens {

class SoundVolume final : public Task {
 public:
  std::shared_ptr<SoundVolume> To(float volume);

 protected:
  void Apply() override;

 private:
  friend class Orin::Tween;
  SoundVolume(Engine::AudioSource* targetAudio, float duration, bool scaledTime);

  Engine::Ref<Engine::AudioSource> targetAudio_;
  std::optional<float> to_, from_;
  const EasingFunction::Function function_ = EasingFunction::Linear;
};

}  // namespace Orin::Tweens
