#pragma once
// The one background-music player. A request fades the running piece out and then starts the
// new one from its beginning (no cross-fade, no fade-in). Requests made during a fade-out only
// change which piece starts when it ends: the last one wins.
//
//   Orin::MusicManager::Instance()->Play(Engine::Resources::Load<Orin::Music>("battle"), 1);
//   co_await Orin::MusicManager::Instance()->FadeOut(1);   // silence, once the fade is over
//
// It sits on the object that carries the music's audio source, in the persistent scene.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "orin/sound/IMusicStore.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicSymbol.h"

namespace Orin {

class MusicManager : public Engine::Component {
 public:
  static MusicManager* Instance();
  // The game's music player under the parent: a source into the music mixer, its default and
  // mute snapshots, and the game's own pieces as the store.
  static MusicManager* Build(Engine::GameObject& parent);

  // None means silence. Returns at once; the change runs on by itself.
  void Play(std::shared_ptr<Music> music, float fadeOutDuration);
  // Looked up in the music store; none without a store.
  void Play(const std::string& musicName, float fadeOutDuration);
  // A missing symbol fades out over 1 s whatever the duration says.
  void Play(const std::shared_ptr<MusicSymbol>& symbol, float fadeOutDuration);
  // Silence; ends on the first frame update in which no fade-out runs.
  Engine::Task<> FadeOut(float fadeOutDutation);
  void Stop();

  const std::shared_ptr<Music>& CurrentMusic() const { return currentMusic_; }
  const std::shared_ptr<IMusicStore>& MusicStore() const { return musicStore_; }
  void SetMusicStore(std::shared_ptr<IMusicStore> store) { musicStore_ = std::move(store); }
  // The mixer of the source's output group, or none.
  std::shared_ptr<Engine::AudioMixer> Mixer();

  // Set with the scene.
  void SetSnapshots(std::shared_ptr<Engine::AudioMixerSnapshot> defaultSnapshot,
                    std::shared_ptr<Engine::AudioMixerSnapshot> muteSnapshot) {
    defaultSnapshot_ = std::move(defaultSnapshot);
    muteSnapshot_ = std::move(muteSnapshot);
  }
  bool fadingOut() const { return fadingOut_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::AudioSource* audioSource();
  static Engine::Task<> PlayAfterFadeOut(Engine::Ref<MusicManager> self, float fadeOutDuration);
  static Engine::Task<> RunFadeOut(Engine::Ref<MusicManager> self, float duration);
  static Engine::Task<> WaitForFadeOut(Engine::Ref<MusicManager> self);
  void StartCurrent();

  std::shared_ptr<Engine::AudioMixerSnapshot> defaultSnapshot_;
  std::shared_ptr<Engine::AudioMixerSnapshot> muteSnapshot_;
  Engine::Ref<Engine::AudioSource> audioSource_;
  std::shared_ptr<Music> currentMusic_;
  std::shared_ptr<IMusicStore> musicStore_;
  bool fadingOut_ = false;
};

}  // namespace Orin
