#pragma once
// Plays sound effects and voices from a pool of sound objects that only grows. A request on a
// channel first stops what plays on that channel (a new line cuts the speaker's previous one);
// the same clip is not started again within `interval` of its last start.
//
//   auto* player = object->AddComponent<Orin::SoundPlayer>(
//       Orin::SoundPlayer::ObjectTemplate(mixers->soundVolume()->FindMatchingGroups("Sound").front()));
//   player->Play(clip, false, std::string("voice"));
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "orin/sound/SoundObject.h"

namespace Orin {

class SoundPlayer : public Engine::Component {
 public:
  // The template builds one pool object: an audio source into the player's mixer group and a
  // SoundObject (ObjectTemplate builds exactly that).
  explicit SoundPlayer(Engine::GameObject::Builder soundObjectTemplate, float interval = 0.1f);
  static Engine::GameObject::Builder ObjectTemplate(std::shared_ptr<Engine::AudioMixerGroup> output);

  void Play(const std::shared_ptr<Engine::AudioClip>& audio, bool loop = false,
            const std::optional<std::string>& channel = std::nullopt);
  void Stop(const std::optional<std::string>& channel);
  void StopAll();
  bool IsPlaying();
  bool IsPlaying(const std::shared_ptr<Engine::AudioClip>& clip);
  // The longest full clip length among the playing objects (looping ones only if asked); 0
  // when nothing plays.
  float GetPlayingSoundDuration(bool includeLoop);

  float interval() const { return interval_; }
  // The pool, in creation order.
  std::vector<SoundObject*> soundObjects() const;

 private:
  SoundObject* Acquire();

  Engine::GameObject::Builder soundObjectTemplate_;
  float interval_;
  std::vector<Engine::Ref<SoundObject>> soundObjects_;
};

}  // namespace Orin
