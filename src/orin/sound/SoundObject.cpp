/*
 * Plays one clip at a time and uses the component's enabled state to mark itself busy. Play sets
 * the clip and enables it, Update watches for the end, and Stop disables it; OnDisable then clears
 * the clip, which is what IsFree tests. The set of enabled objects is shared by all players, so
 * that the last user of a clip can be recognised and unload its data.
 */
#include "orin/sound/SoundObject.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Orin {

namespace {
// Clip returns a reference, so its empty answer needs an object that outlives the call.
const std::shared_ptr<Engine::AudioClip> NoClip;
}

SoundObject::SoundObject() {
  // Free until its first Play.
  SetEnabled(false);
}

std::unordered_set<SoundObject*>& SoundObject::EnabledInstances() {
  static std::unordered_set<SoundObject*> instances;
  return instances;
}

Engine::AudioSource* SoundObject::audioSource() {
  if (!audioSource_) audioSource_ = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
  return audioSource_.Get();
}

void SoundObject::Play(std::shared_ptr<Engine::AudioClip> clip, bool loop) {
  auto* source = audioSource();
  if (!source) return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
  startedTime_ = Engine::Time::realtimeSinceStartup();
  SetEnabled(true);
}

void SoundObject::Stop() {
  if (auto* source = audioSource()) source->Stop();
  SetEnabled(false);
}

const std::shared_ptr<Engine::AudioClip>& SoundObject::Clip() {
  auto* source = audioSource();
  return source ? source->clip() : NoClip;
}

bool SoundObject::IsPlaying() {
  auto* source = audioSource();
  return source && source->isPlaying();
}

bool SoundObject::Loop() {
  auto* source = audioSource();
  return source && source->loop();
}

bool SoundObject::IsFree() { return !Clip(); }

float SoundObject::ElapsedTime() const {
  return static_cast<float>(Engine::Time::realtimeSinceStartup() - startedTime_);
}

void SoundObject::OnEnable() { EnabledInstances().insert(this); }

void SoundObject::Update() {
  if (!IsPlaying()) Stop();  // a clip played once has ended
}

void SoundObject::OnDisable() {
  // Leaves the set first, so the search below meets only other objects.
  EnabledInstances().erase(this);
  auto* source = audioSource();
  if (!source) return;
  // A copy, not a reference: the next line clears the source's clip, which is still needed
  // afterwards.
  std::shared_ptr<Engine::AudioClip> clip = source->clip();
  source->SetClip(nullptr);
  // A clip that preloads its data keeps it, and one that is not in the Loaded state is left alone.
  if (!clip || clip->preloadAudioData() || clip->loadState() != Engine::AudioDataLoadState::Loaded) return;
  for (SoundObject* other : EnabledInstances())
    if (other->Clip() == clip) return;
  clip->UnloadAudioData();
}

}  // namespace Orin
