#include "orin/tweens/SoundVolume.h"

namespace Orin::Tweens {

SoundVolume::SoundVolume(Engine::AudioSource* targetAudio, float duration, bool scaledTime)
    : Task(targetAudio ? &targetAudio->gameObject() : nullptr, duration, scaledTime), targetAudio_(targetAudio) {}

std::shared_ptr<SoundVolume> SoundVolume::To(float volume) {
  to_ = volume;
  return Self<SoundVolume>();
}

void SoundVolume::Apply() {
  // A source removed from a living object is a failure of the tween (reported by the loop),
  // not a silent stop.
  Engine::AudioSource& source = *targetAudio_;
  if (!to_) to_ = source.volume();
  if (!from_) from_ = source.volume();
  source.SetVolume(function_(*from_, *to_, NormalizdElapsedTime()));
}

}  // namespace Orin::Tweens
