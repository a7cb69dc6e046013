/*
 * Keeps one settings object per running app and carries its values from the stored entry to the
 * systems that use them. Instance loads on demand and Initialize loads in the background; both end
 * in Hold, which fills the app's slot and then calls Apply. The setters change only the object in
 * memory, so a caller has to call Apply for the change to take effect and Save for it to be
 * stored.
 */
#include "orin/config/Config.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/BrokenEntry.h"
#include "orin/files/FileFactory.h"
#include "orin/files/SaveNotice.h"
#include "orin/localization/Localization.h"
#include "orin/novels/Setting.h"
#include "orin/novels/Wardrobe.h"
#include "orin/sound/MixerManager.h"

namespace Orin::Files {

namespace {

// The settings the running app holds; they end with it.
struct Held {
  // Empty until Hold fills it, and that emptiness is how the rest of the code tells that nothing
  // has been loaded yet.
  std::optional<Config> config;
};
std::optional<Config>& held() { return Engine::AppServices::OfCurrentApp().Get<Held>().config; }

bool IsHeld() { return held().has_value(); }

// 0..1; what is not a number at all counts as 0.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }

}  // namespace

Config Config::MakeNew() {
  Config config;
  config.fileNotFound = true;
  Engine::Log::Info("new config.json");
  return config;
}

// The broken text is copied aside before the defaults take its place, because a later Save writes
// to the same entry. The slot is filled on both paths, so Instance can dereference it straight
// afterwards.
void Config::Hold(LoadResult<Config>&& result) {
  if (result.state() == LoadResult<>::State::Error || result.state() == LoadResult<>::State::FailedDeserialize)
    BrokenEntry::Keep(Filename);
  const bool loaded = result.Succeeded() && result.value();
  held() = loaded ? *std::move(result).value() : MakeNew();
  held()->Apply();
}

Config& Config::Instance() {
  if (IsHeld()) return *held();
  Hold(FileFactory::JsonTextIO()->Load<Config>(Filename));
  return *held();
}

Engine::Task<> Config::Initialize() {
  if (IsHeld()) co_return;
  // Lives outside the try block so that Hold runs after it: only a cancelled load is swallowed
  // here, not an exception from applying the settings.
  std::optional<LoadResult<Config>> result;
  try {
    result.emplace(co_await FileFactory::JsonTextIO()->LoadAsync<Config>(Filename));
  } catch (const Engine::OperationCanceledException&) {
    co_return;  // the game closed first
  }
  // Instance was asked meanwhile and has read and applied the settings itself.
  if (IsHeld()) co_return;
  Hold(std::move(*result));
}

void Config::AfterSceneLoad() { Initialize().Forget(); }

// The app is tested first, so the app's services are not asked for when there is no current app.
bool Config::Exists() { return Engine::App::TryCurrent() && IsHeld(); }


// Clamped on reading as well as in the setter, because JsonFields binds the members directly: a
// stored 1.7 stays 1.7 in the member but reads as 1.
float Config::Music() const { return Clamp01(music); }
float Config::Sound() const { return Clamp01(sound); }
float Config::Voice() const { return Clamp01(voice); }
float Config::AutoPlaySpeed() const { return Clamp01(autoPlaySpeed); }

void Config::SetMusic(float value) {
  music = Clamp01(value);
  modified = true;
}
void Config::SetSound(float value) {
  sound = Clamp01(value);
  modified = true;
}
void Config::SetVoice(float value) {
  voice = Clamp01(value);
  modified = true;
}
float Config::TextSpeed() const { return Clamp01(textSpeed); }
void Config::SetTextSpeed(float value) {
  textSpeed = Clamp01(value);
  modified = true;
}
void Config::SetSkipUnread(bool value) {
  skipUnread = value;
  modified = true;
}
void Config::SetAutoPlaySpeed(float value) {
  autoPlaySpeed = Clamp01(value);
  modified = true;
}

void Config::SetLanguage(LanguageCode value) {
  if (value == language) return;
  language = value;
  modified = true;
}

void Config::SetStoryTextInInterfaceLanguage(bool value) {
  storyTextInInterfaceLanguage = value;
  modified = true;
}

void Config::SetGlasses(bool value) {
  if (value == glasses) return;
  glasses = value;
  modified = true;
}

// Reads the volumes and speeds through the clamping getters and leaves the modified flag alone, so
// applying never counts as a change.
void Config::Apply() const {
  if (std::shared_ptr<MixerManager> mixers = MixerManager::Instance()) {
    mixers->SetMusicVolume(MixerManager::VolumeToDecibel(Music()));
    mixers->SetSoundVolume(MixerManager::VolumeToDecibel(Sound()));
    mixers->SetVoiceVolume(MixerManager::VolumeToDecibel(Voice()));
    mixers->SetVoiceMasterVolume(MixerManager::VoiceMasterTrim);
    mixers->SetMusicMasterVolume(MixerManager::MusicMasterTrim);
    mixers->SetSoundMasterVolume(MixerManager::SoundMasterTrim);
  }
  // A code the table has no column for (0 for a new Config) keeps the language chosen at
  // start-up.
  if (Localization::Exists()) {
    const auto languages = Localization::Languages();
    if (languages && std::find(languages->begin(), languages->end(), language) != languages->end()) {
      Localization::SetCurrentLanguage(language);
      Localization::ForceRefresh();
    }
  }
  Novels::Setting::normalizedAutoPlaySpeed = AutoPlaySpeed();
  Novels::Setting::storyTextInInterfaceLanguage = storyTextInInterfaceLanguage;
  Wardrobe::SetGlasses(glasses);
  Novels::Setting::normalizedTextSpeed = TextSpeed();
  Novels::Setting::skipUnread = SkipUnread();
}

void Config::Save() {
  try {
    FileFactory::JsonTextIO()->Save(Filename, *this);
  } catch (...) {
    // Keeps its flags: the settings are still not stored, and the next save tries again.
    SaveNotice::Failed(Filename, std::current_exception());
    return;
  }
  // Reached only when the write did not throw, so both flags keep their values after a failure.
  SaveNotice::Succeeded();
  modified = false;
  fileNotFound = false;
  Engine::Log::Info("saved config.json");
}

}  // namespace Orin::Files
