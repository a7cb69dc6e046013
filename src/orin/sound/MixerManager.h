#pragma once
// The game's three mixers (music, sound effects, voices) and the reverb snapshots of the last
// two, as one stored object loaded by the name "MixerManager". Each mixer exposes "Volume"
// (the player's setting) and "MasterVolume" (a fixed trim), both in decibels.
//
//   auto mixers = Orin::MixerManager::Instance();
//   mixers->SetMusicVolume(Orin::MixerManager::VolumeToDecibel(config.music));
//   mixers->SetMusicMasterVolume(Orin::MixerManager::MusicMasterTrim);
#include <memory>

#include "engine/async/Task.h"
#include "engine/audio/AudioMixer.h"

namespace Orin {

class MixerManager {
 public:
  // The fixed trims the settings apply each time.
  static constexpr float VoiceMasterTrim = 15.0f;
  static constexpr float MusicMasterTrim = -5.0f;
  static constexpr float SoundMasterTrim = 0.0f;
  // Her voice in the story sits this far under her battle lines, which must carry over the
  // cards and the faster music: a group under the voice mixer's, so the voice setting and
  // trim still apply to both.
  static constexpr float StoryVoiceTrim = -2.5f;
  static constexpr const char* StoryVoiceGroupName = "StoryVoice";

  // Snapshot names in the mixers.
  static constexpr const char* DefaultSnapshotName = "Default";
  static constexpr const char* MuteSnapshotName = "Mute";

  // The loaded object; loads it by name at once if the start-up load has not finished.
  static std::shared_ptr<MixerManager> Instance();
  // The start-up hook: loads the object in the background unless one is there by then.
  static void BeforeSceneLoad();
  // What the stored asset "MixerManager" holds.
  static std::shared_ptr<MixerManager> Create();

  // A 0..1 setting as the mixer level: 10·ln(e⁻⁸ + (1 − e⁻⁸)·v) dB, so 0 is −80 dB and 1 is 0.
  static float VolumeToDecibel(float volume);

  void SetMusicVolume(float db);
  void SetSoundVolume(float db);
  void SetVoiceVolume(float db);
  float MusicMasterVolume() const;
  void SetMusicMasterVolume(float db);
  float SoundMasterVolume() const;
  void SetSoundMasterVolume(float db);
  float VoiceMasterVolume() const;
  void SetVoiceMasterVolume(float db);
  void EnableReverbSound(bool enabled);

  const std::shared_ptr<Engine::AudioMixer>& musicVolume() const { return musicVolume_; }
  const std::shared_ptr<Engine::AudioMixer>& soundVolume() const { return soundVolume_; }
  const std::shared_ptr<Engine::AudioMixer>& voiceVolume() const { return voiceVolume_; }
  const std::shared_ptr<Engine::AudioMixerSnapshot>& reverb() const { return reverb_; }
  const std::shared_ptr<Engine::AudioMixerSnapshot>& notReverb() const { return notReverb_; }
  const std::shared_ptr<Engine::AudioMixerSnapshot>& voiceReverb() const { return voiceReverb_; }
  const std::shared_ptr<Engine::AudioMixerSnapshot>& voiceNotReverb() const { return voiceNotReverb_; }
  // The group of each mixer that sources play into.
  std::shared_ptr<Engine::AudioMixerGroup> musicGroup() const;
  std::shared_ptr<Engine::AudioMixerGroup> soundGroup() const;
  std::shared_ptr<Engine::AudioMixerGroup> voiceGroup() const;
  // The story window's voices: under voiceGroup at StoryVoiceTrim.
  std::shared_ptr<Engine::AudioMixerGroup> storyVoiceGroup() const;

 private:
  static std::shared_ptr<MixerManager>& instance();
  static Engine::Task<> LoadAsync();

  std::shared_ptr<Engine::AudioMixer> musicVolume_, soundVolume_, voiceVolume_;
  std::shared_ptr<Engine::AudioMixerSnapshot> reverb_, notReverb_, voiceReverb_, voiceNotReverb_;
};

}  // namespace Orin
