#pragma once
// The player's settings: three volumes, the speed of automatic text, the language and her
// glasses, kept as the entry "config.json" of the plain JSON pipeline and pushed to the mixers,
// the story engine, the localisation and the pictures by Apply.
//
//   Files::Config& config = Files::Config::Instance();   // loads at once if not loaded yet
//   config.SetMusic(0.5f);
//   config.Apply();                                       // the music mixer follows now
//   config.Save();                                        // and the next run starts with it
//
// A missing, unreadable or broken entry gives the defaults with FileNotFound set (the title
// then opens the settings by itself); the broken text is kept aside first (BrokenEntry).
//
// Main thread only. The singleton belongs to the running app: the next app (a restart, a
// test's fresh data folder) reads its own.
#include <tuple>

#include "engine/async/Task.h"
#include "orin/files/JsonFormatter.h"
#include "orin/files/LoadResult.h"
#include "orin/localization/LanguageCode.h"

namespace Orin::Files {

class Config {
 public:
  static constexpr const char* Filename = "config.json";

  // A new Config: full volumes, the slowest automatic text, no language chosen (code 0).
  Config() = default;

  // The singleton; the first request without one loads "config.json" synchronously and
  // applies it.
  static Config& Instance();
  // The start-up step after the first scene has loaded: loads in the background and
  // applies, unless Instance made the singleton meanwhile.
  static Engine::Task<> Initialize();
  // The start-up hook: starts Initialize and lets it run.
  static void AfterSceneLoad();
  // Whether a singleton is loaded for the current store.
  static bool Exists();

  // 0..1; setters clamp and mark the settings modified, even when nothing changes.
  float Music() const;
  void SetMusic(float value);
  float Sound() const;
  void SetSound(float value);
  float Voice() const;
  void SetVoice(float value);
  float AutoPlaySpeed() const;
  void SetAutoPlaySpeed(float value);
  // The typing speed; 0.5 (each line's own pace) when the file has none.
  float TextSpeed() const;
  void SetTextSpeed(float value);
  // Whether skipping goes on over lines never read; off when the file has none.
  bool SkipUnread() const { return skipUnread; }
  void SetSkipUnread(bool value);
  // The chosen language; 0 while none has been chosen. Marks the settings modified only
  // when the code changes.
  LanguageCode Language() const { return language; }
  void SetLanguage(LanguageCode value);
  // Whether the story's lines are shown in the interface language (where they have a
  // translation) instead of the Japanese they are written in. False for a new Config and for a
  // stored one written before the setting existed.
  bool StoryTextInInterfaceLanguage() const { return storyTextInInterfaceLanguage; }
  void SetStoryTextInInterfaceLanguage(bool value);
  // Whether she wears her glasses in the pictures (off for a new Config and for a stored
  // entry written before the setting existed). Marks the settings modified when it changes.
  bool Glasses() const { return glasses; }
  void SetGlasses(bool value);

  bool Modified() const { return modified; }
  bool FileNotFound() const { return fileNotFound; }

  // Pushes the settings out: the mixers' volumes and fixed trims, the language when the
  // localisation offers it, the story's automatic speed, and her glasses to the pictures.
  void Apply() const;
  // Writes "config.json" (every member), whether or not anything changed.
  void Save();

  static auto JsonFields() {
    return std::tuple{JsonField("music", &Config::music), JsonField("sound", &Config::sound),
                      JsonField("voice", &Config::voice), JsonField("autoPlaySpeed", &Config::autoPlaySpeed),
                      JsonField("language", &Config::language),
                      JsonField("storyTextInInterfaceLanguage", &Config::storyTextInInterfaceLanguage),
                      JsonField("glasses", &Config::glasses), JsonField("textSpeed", &Config::textSpeed),
                      JsonField("skipUnread", &Config::skipUnread)};
  }

 private:
  static Config MakeNew();
  // Makes the singleton from what a load gave (the stored settings, or the defaults) and
  // applies it.
  static void Hold(LoadResult<Config>&& result);

  float music = 1;
  float sound = 1;
  float voice = 1;
  float autoPlaySpeed = 0;
  float textSpeed = 0.5f;
  bool skipUnread = false;
  LanguageCode language = static_cast<LanguageCode>(0);
  bool storyTextInInterfaceLanguage = false;
  bool glasses = false;
  bool modified = false;
  bool fileNotFound = false;
};

}  // namespace Orin::Files
