/*
 * Builds the music, sound and voice mixers and hands out their groups, levels and reverb switches.
 * The running app holds one manager in a slot that starts empty: LoadAsync fills it in the
 * background, and Instance fills it on the spot for a caller that comes first. Levels reach the
 * mixers in decibels, so a 0 to 1 volume goes through VolumeToDecibel beforehand.
 */
#include "orin/sound/MixerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/AppServices.h"
#include "orin/files/WeakCachedResource.h"

namespace Orin {

namespace {

constexpr const char* AssetName = "MixerManager";

// Master → one group the sources play into. "MasterVolume" sits on the master group and
// "Volume" on the group, so the two add up.
std::shared_ptr<Engine::AudioMixer> MakeMixer(const std::string& name, Engine::AudioMixerUpdateMode mode) {
  auto mixer = Engine::AudioMixer::Create(name);
  mixer->SetUpdateMode(mode);
  // The group takes the mixer's own name because PlayGroup searches by that name; renaming one
  // without the other would break the lookup.
  auto group = mixer->AddGroup(name, mixer->masterGroup());
  mixer->ExposeParameter("MasterVolume", mixer->masterGroup());
  mixer->ExposeParameter("Volume", group);
  return mixer;
}

// Needs a mixer that exists and has a group matching its name, as front() must not be called on an
// empty result.
std::shared_ptr<Engine::AudioMixerGroup> PlayGroup(const std::shared_ptr<Engine::AudioMixer>& mixer) {
  return mixer->FindMatchingGroups(mixer->name()).front();
}

void SetParameter(const std::shared_ptr<Engine::AudioMixer>& mixer, const char* name, float db) {
  if (mixer) mixer->SetFloat(name, db);
}

float GetParameter(const std::shared_ptr<Engine::AudioMixer>& mixer, const char* name) {
  // Without a mixer the answer stays 0 dB, the same as full level.
  float value = 0;
  if (mixer) mixer->GetFloat(name, value);
  return value;
}

}  // namespace

namespace {
// The mixers the running app loaded; they end with it.
struct Loaded {
  std::shared_ptr<MixerManager> manager;
};
}  // namespace

// Returns the app's slot by reference, so Instance and LoadAsync can store into it.
std::shared_ptr<MixerManager>& MixerManager::instance() {
  return Engine::AppServices::OfCurrentApp().Get<Loaded>().manager;
}

std::shared_ptr<MixerManager> MixerManager::Create() {
  auto manager = std::make_shared<MixerManager>();
  // Music fades run on real time, so a paused game still changes its music.
  manager->musicVolume_ = MakeMixer("Music", Engine::AudioMixerUpdateMode::UnscaledTime);
  auto music = PlayGroup(manager->musicVolume_);
  // The two snapshots set the same group to 0 and -80 dB, so moving between them fades the music
  // without touching the exposed volume parameters.
  manager->musicVolume_->AddSnapshot(DefaultSnapshotName)->SetGroup(*music, 0);
  manager->musicVolume_->AddSnapshot(MuteSnapshotName)->SetGroup(*music, -80);

  manager->soundVolume_ = MakeMixer("Sound", Engine::AudioMixerUpdateMode::Normal);
  auto sound = PlayGroup(manager->soundVolume_);
  manager->notReverb_ = manager->soundVolume_->AddSnapshot("NotReverb");
  // Both sound snapshots keep the group at 0 and differ only in the last value, -80 here and -10
  // with reverb, so switching leaves the plain level alone.
  manager->notReverb_->SetGroup(*sound, 0, -80);
  manager->reverb_ = manager->soundVolume_->AddSnapshot("Reverb");
  manager->reverb_->SetGroup(*sound, 0, -10);

  manager->voiceVolume_ = MakeMixer("Voice", Engine::AudioMixerUpdateMode::Normal);
  auto voice = PlayGroup(manager->voiceVolume_);
  // Created beneath the voice group, so the player's voice volume also governs story lines.
  manager->voiceVolume_->AddGroup(StoryVoiceGroupName, voice, StoryVoiceTrim);
  manager->voiceNotReverb_ = manager->voiceVolume_->AddSnapshot("VoiceNotReverb");
  manager->voiceNotReverb_->SetGroup(*voice, 0, -80);
  manager->voiceReverb_ = manager->voiceVolume_->AddSnapshot("VoiceReverb");
  manager->voiceReverb_->SetGroup(*voice, 0, -12);
  return manager;
}

std::shared_ptr<MixerManager> MixerManager::Instance() {
  auto& loaded = instance();
  // A failed load leaves the slot empty, so the next call tries again and logs again.
  if (!loaded) {
    loaded = Files::WeakCachedResource<MixerManager>::Load(AssetName);
    if (!loaded) Engine::Log::Error("missing MixerManager");
  }
  return loaded;
}

void MixerManager::BeforeSceneLoad() { LoadAsync().Forget(); }

// Ends early if a manager is already there. A load that brings nothing leaves the slot empty
// without logging; Instance then tries by itself.
Engine::Task<> MixerManager::LoadAsync() {
  if (instance()) co_return;
  auto loaded = co_await Files::WeakCachedResource<MixerManager>::LoadAsync(AssetName);
  // Somebody who could not wait has loaded it meanwhile: keep theirs.
  if (!instance()) instance() = std::move(loaded);
}

// Volume 0 gives 10 * ln(e^-8) = -80 dB, 1 gives 0 dB and 0.5 about -6.9 dB. The floor keeps the
// logarithm finite at 0. NaN is turned into 0 first, since clamp would let it through.
float MixerManager::VolumeToDecibel(float volume) {
  const double floor = std::exp(-8.0);
  const double v = std::isnan(volume) ? 0.0 : std::clamp(static_cast<double>(volume), 0.0, 1.0);
  return static_cast<float>(10.0 * std::log(floor + (1.0 - floor) * v));
}

void MixerManager::SetMusicVolume(float db) { SetParameter(musicVolume_, "Volume", db); }
void MixerManager::SetSoundVolume(float db) { SetParameter(soundVolume_, "Volume", db); }
void MixerManager::SetVoiceVolume(float db) { SetParameter(voiceVolume_, "Volume", db); }
float MixerManager::MusicMasterVolume() const { return GetParameter(musicVolume_, "MasterVolume"); }
void MixerManager::SetMusicMasterVolume(float db) { SetParameter(musicVolume_, "MasterVolume", db); }
float MixerManager::SoundMasterVolume() const { return GetParameter(soundVolume_, "MasterVolume"); }
void MixerManager::SetSoundMasterVolume(float db) { SetParameter(soundVolume_, "MasterVolume", db); }
float MixerManager::VoiceMasterVolume() const { return GetParameter(voiceVolume_, "MasterVolume"); }
void MixerManager::SetVoiceMasterVolume(float db) { SetParameter(voiceVolume_, "MasterVolume", db); }

// Sound and voice switch together, at once, with a transition time of 0; the music mixer has no
// reverb snapshots.
void MixerManager::EnableReverbSound(bool enabled) {
  const auto& sound = enabled ? reverb_ : notReverb_;
  const auto& voice = enabled ? voiceReverb_ : voiceNotReverb_;
  if (sound) sound->TransitionTo(0);
  if (voice) voice->TransitionTo(0);
}

std::shared_ptr<Engine::AudioMixerGroup> MixerManager::musicGroup() const { return PlayGroup(musicVolume_); }
std::shared_ptr<Engine::AudioMixerGroup> MixerManager::soundGroup() const { return PlayGroup(soundVolume_); }
std::shared_ptr<Engine::AudioMixerGroup> MixerManager::voiceGroup() const { return PlayGroup(voiceVolume_); }
// Falls back to the plain voice group when the story group is not found, and to null when there is
// no voice mixer.
std::shared_ptr<Engine::AudioMixerGroup> MixerManager::storyVoiceGroup() const {
  if (!voiceVolume_) return nullptr;
  auto found = voiceVolume_->FindMatchingGroups(StoryVoiceGroupName);
  return found.empty() ? voiceGroup() : found.front();
}

}  // namespace Orin
