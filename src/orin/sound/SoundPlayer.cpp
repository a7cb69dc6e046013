/*
 * Plays clips through pooled sound objects. Play stops the requested channel, drops a repeat that
 * comes too soon, and then asks Acquire for a free object, which builds one from the template if
 * there is none. The pool holds Refs, and soundObjects() lists those still alive, so the other
 * methods never meet a destroyed object. Stopped objects become free by themselves and stay in the
 * pool.
 */
#include "orin/sound/SoundPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Orin {

SoundPlayer::SoundPlayer(Engine::GameObject::Builder soundObjectTemplate, float interval)
    : soundObjectTemplate_(std::move(soundObjectTemplate)), interval_(interval) {}

Engine::GameObject::Builder SoundPlayer::ObjectTemplate(std::shared_ptr<Engine::AudioMixerGroup> output) {
  // The group is captured by value because the template runs later, once for each new pool object.
  return [output](Engine::GameObject& root) {
    root.AddComponent<Engine::AudioSource>()->SetOutputAudioMixerGroup(output);
    root.AddComponent<SoundObject>();
  };
}

std::vector<SoundObject*> SoundPlayer::soundObjects() const {
  std::vector<SoundObject*> pool;
  for (const auto& ref : soundObjects_)
    if (ref) pool.push_back(ref.Get());
  return pool;
}

void SoundPlayer::Play(const std::shared_ptr<Engine::AudioClip>& audio, bool loop,
                       const std::optional<std::string>& channel) {
  if (!audio) return;
  // Comes before the interval check, so a request dropped there as a repeat has still stopped its
  // channel.
  if (channel) Stop(channel);
  // Looks at every channel. With the default interval of 0.1 s, a clip started 0.06 s ago blocks
  // the request, while one started 0.25 s ago gets a second layer.
  for (SoundObject* object : soundObjects())
    if (object->Clip() == audio && object->ElapsedTime() < interval_) return;  // not layered within the interval
  SoundObject* object = Acquire();
  if (!object) return;
  object->Play(audio, loop);
  // Set even when there is no channel, since a reused object still carries the one of its last
  // sound.
  object->SetChannel(channel);
}

SoundObject* SoundPlayer::Acquire() {
  for (SoundObject* object : soundObjects())
    if (object->IsFree()) return object;
  Engine::GameObject* made = Engine::GameObject::Instantiate(soundObjectTemplate_, &gameObject(), "SoundObject");
  auto* object = made->GetComponent<SoundObject>();
  // A template may leave out either component; the pool object needs both.
  if (!object) object = made->AddComponent<SoundObject>();
  if (!made->GetComponent<Engine::AudioSource>()) made->AddComponent<Engine::AudioSource>();
  soundObjects_.emplace_back(object);
  return object;
}

void SoundPlayer::Stop(const std::optional<std::string>& channel) {
  // Two empty optionals compare equal, so an empty channel stops the objects without a channel,
  // not all of them.
  for (SoundObject* object : soundObjects())
    if (object->Channel() == channel) object->Stop();
}

void SoundPlayer::StopAll() {
  for (SoundObject* object : soundObjects()) object->Stop();
}

bool SoundPlayer::IsPlaying() {
  auto pool = soundObjects();
  return std::any_of(pool.begin(), pool.end(), [](SoundObject* o) { return o->IsPlaying(); });
}

bool SoundPlayer::IsPlaying(const std::shared_ptr<Engine::AudioClip>& clip) {
  auto pool = soundObjects();
  return std::any_of(pool.begin(), pool.end(), [&](SoundObject* o) { return o->Clip() == clip && o->IsPlaying(); });
}

float SoundPlayer::GetPlayingSoundDuration(bool includeLoop) {
  float longest = 0;
  for (SoundObject* object : soundObjects()) {
    // With a 2 s sound and a looping 5 s one playing, the result is 2, or 5 when loops are
    // included.
    if (!object->IsPlaying() || (object->Loop() && !includeLoop)) continue;
    if (const auto& clip = object->Clip()) longest = std::max(longest, clip->length());
  }
  return longest;
}

}  // namespace Orin
