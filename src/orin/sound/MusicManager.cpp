/*
 * Runs music changes as coroutines over a single audio source. Play records the wanted piece in
 * currentMusic_ and, unless a fade-out is running, starts PlayAfterFadeOut, which waits for
 * RunFadeOut and then lets StartCurrent put whatever is current on the source. fadingOut_ ties
 * them together: RunFadeOut raises and clears it, Play reads it to decide whether a new task is
 * needed, and FadeOut's task waits on it. The coroutines are static and hold a Ref, tested before
 * use, because the component can be destroyed while they wait.
 */
#include "orin/sound/MusicManager.h"

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/MusicStore.h"
#include "orin/tweens/Tween.h"

namespace Orin {

MusicManager* MusicManager::Instance() { return Engine::InstanceSlot<MusicManager>::Get(); }

MusicManager* MusicManager::Build(Engine::GameObject& parent) {
  Engine::GameObject* object = parent.CreateChild("Music");
  auto* source = object->AddComponent<Engine::AudioSource>();
  auto* manager = object->AddComponent<MusicManager>();
  // Without a mixer manager no snapshots are set, and RunFadeOut then fades by tweening the
  // source's volume.
  if (auto mixers = MixerManager::Instance()) {
    source->SetOutputAudioMixerGroup(mixers->musicGroup());
    manager->SetSnapshots(mixers->musicVolume()->FindSnapshot(MixerManager::DefaultSnapshotName),
                          mixers->musicVolume()->FindSnapshot(MixerManager::MuteSnapshotName));
  }
  manager->SetMusicStore(GameMusic::Store());
  return manager;
}

void MusicManager::Awake() { Engine::InstanceSlot<MusicManager>::Register(this); }

void MusicManager::OnDestroy() { Engine::InstanceSlot<MusicManager>::Unregister(this); }

Engine::AudioSource* MusicManager::audioSource() {
  if (!audioSource_) audioSource_ = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
  return audioSource_.Get();
}

std::shared_ptr<Engine::AudioMixer> MusicManager::Mixer() {
  auto* source = audioSource();
  if (!source || !source->outputAudioMixerGroup()) return nullptr;
  return source->outputAudioMixerGroup()->audioMixer().shared_from_this();
}

void MusicManager::Play(std::shared_ptr<Music> music, float fadeOutDuration) {
  // Compared by pointer: asking for the current piece does not restart it, while a second object
  // of the same name counts as a change.
  if (music == currentMusic_) return;
  // Asked for now, so the data is ready when the fade-out ends.
  if (music && music->Asset()) music->Asset()->LoadAudioData();
  const bool wasFadingOut = fadingOut_;
  currentMusic_ = std::move(music);
  // The request that started that fade-out starts whatever is current when it ends.
  if (wasFadingOut) return;
  StartTask(PlayAfterFadeOut(Engine::Ref<MusicManager>(this), fadeOutDuration)).Forget();
}

void MusicManager::Play(const std::string& musicName, float fadeOutDuration) {
  // When the store answers null, the running piece fades out to silence instead of playing on.
  Play(musicStore_ ? musicStore_->Get(musicName) : nullptr, fadeOutDuration);
}

void MusicManager::Play(const std::shared_ptr<MusicSymbol>& symbol, float fadeOutDuration) {
  if (!symbol) {
    // The typed empty pointer selects the Music overload; a bare nullptr would be ambiguous
    // between the three.
    Play(std::shared_ptr<Music>(), 1.0f);
    return;
  }
  Play(symbol->name(), fadeOutDuration);
}

Engine::Task<> MusicManager::FadeOut(float fadeOutDutation) {
  // During a running fade-out this only changes what follows it: that fade keeps its own duration,
  // and the task returned below waits for it.
  Play(std::shared_ptr<Music>(), fadeOutDutation);
  return StartTask(WaitForFadeOut(Engine::Ref<MusicManager>(this)));
}

Engine::Task<> MusicManager::WaitForFadeOut(Engine::Ref<MusicManager> self) {
  // Awaiters are named, not temporaries of the co_await: GCC 12 can destroy a temporary
  // (and the Ref a lambda holds) twice there.
  Engine::WaitWhile fading([self] { return self && self->fadingOut_; });
  co_await fading;
}

void MusicManager::Stop() { FadeOut(0).Forget(); }

Engine::Task<> MusicManager::PlayAfterFadeOut(Engine::Ref<MusicManager> self, float fadeOutDuration) {
  co_await RunFadeOut(self, fadeOutDuration);
  if (!self) co_return;
  self->StartCurrent();
}

void MusicManager::StartCurrent() {
  auto* source = audioSource();
  if (!source) return;
  // The outgoing piece's data goes as soon as it is replaced; a piece asked for again keeps it.
  if (const auto& playing = source->clip(); playing && (!currentMusic_ || playing != currentMusic_->Asset()))
    playing->UnloadAudioData();
  if (!currentMusic_) {
    source->SetClip(nullptr);
    return;
  }
  source->SetClip(currentMusic_->Asset());
  // Also needed after a fade by tween, which takes the source's own volume down to 0.
  source->SetVolume(currentMusic_->Volume());
  source->SetTime(0);
  source->SetLoop(currentMusic_->Loop());
  source->Play();
}

Engine::Task<> MusicManager::RunFadeOut(Engine::Ref<MusicManager> self, float duration) {
  if (!self) co_return;
  // Joins the running fade-out rather than starting a second one, so the duration given here is
  // dropped.
  if (self->fadingOut_) {
    co_await WaitForFadeOut(self);
    co_return;
  }
  Engine::AudioSource* source = self->audioSource();
  if (!source || !source->isPlaying()) co_return;  // nothing to fade: a first piece starts at once
  // Raised only after the early returns, so no caller waits for a fade that never began.
  self->fadingOut_ = true;
  if (auto mute = self->muteSnapshot_) {
    mute->TransitionTo(duration);
    const int milliseconds = static_cast<int>(duration * 1000);
    // The delay follows the clock named by the mixer's update mode, so that it ends together with
    // the snapshot's transition. A duration of 1.5 waits 1500 ms. An unknown mode is logged and
    // not waited for, which cuts the piece off at once.
    const auto mode = mute->audioMixer().updateMode();
    if (mode == Engine::AudioMixerUpdateMode::Normal) {
      co_await Engine::Delay(milliseconds, Engine::DelayType::DeltaTime);
    } else if (mode == Engine::AudioMixerUpdateMode::UnscaledTime) {
      co_await Engine::Delay(milliseconds, Engine::DelayType::Realtime);
    } else {
      Engine::Log::Error("unknown updateMode : " + Engine::ToString(mode));
    }
  } else {
    auto tween = Tween::SoundVolume(source, duration, true)->To(0);
    auto finished = tween->FinishTask();
    co_await finished;
  }
  if (!self) co_return;
  // The source stops before the default snapshot returns; the other way round, the old piece would
  // be heard again at full level. The flag falls last, since waiting tasks and later Play calls go
  // by it.
  if (auto* s = self->audioSource()) s->Stop();
  if (self->defaultSnapshot_) self->defaultSnapshot_->TransitionTo(0);
  self->fadingOut_ = false;
}

}  // namespace Orin
