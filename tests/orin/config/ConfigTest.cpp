/*
 * Checks how Config reads, clamps, applies and saves the settings, with a fresh TestApp for each
 * test. The preference store holds them under Config::Filename as Base64 over JSON text;
 * StoredText and StoreText reach that entry past Config. Config reads it once, on the first
 * Instance or through Initialize, so a test stores its entry before either call and needs Restart
 * for a second read. What was applied is observed from outside: in the mixer levels, the current
 * language, the auto-play speed and the glasses.
 */
#include "orin/config/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/Base64.h"
#include "orin/files/BrokenEntry.h"
#include "orin/files/FileFactory.h"
#include "orin/files/Prefs.h"
#include "orin/localization/Localization.h"
#include "orin/novels/Setting.h"
#include "orin/novels/Wardrobe.h"
#include "orin/sound/MixerManager.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

// A table with one word in each of the given languages.
void MakeLocalization(std::vector<LanguageCode> codes, LanguageCode current = LanguageCode::Japanese) {
  auto keys = std::make_shared<const Localizations::Table::Keys>(Localizations::Table::Keys{"hello"});
  auto columns = std::make_shared<Localizations::Table::Columns>();
  // Every column holds one text, matching the single key "hello"; texts and keys correspond by
  // position.
  for (LanguageCode code : codes)
    columns->push_back({code, std::make_shared<const std::vector<std::optional<std::string>>>(
                                  std::vector<std::optional<std::string>>{LanguageCodeName(code)})});
  Localizations::Table table(keys, columns);
  // The table is captured by value, so the loader does not depend on this function's locals.
  Localization::Create([table] { return std::optional<Localizations::Table>(table); }, current);
  Localization::SetCurrentLanguage(current);
}

std::string StoredText() { return ToText(Base64::Decode(Engine::PlayerPrefs::GetString(Config::Filename))); }
// Can store what the setters would never let through, such as a volume of 1.5 or a language
// without a column.
void StoreText(const std::string& json) { Engine::PlayerPrefs::SetString(Config::Filename, Base64::Encode(ToBytes(json))); }

// The first three are the mixers' "Volume" parameters in decibels, which follow the settings; the
// masters are separate levels beside them.
struct Levels {
  float music, sound, voice, musicMaster, soundMaster, voiceMaster;
};
Levels MixerLevels() {
  auto m = MixerManager::Instance();
  Levels l{};
  m->musicVolume()->GetFloat("Volume", l.music);
  m->soundVolume()->GetFloat("Volume", l.sound);
  m->voiceVolume()->GetFloat("Volume", l.voice);
  l.musicMaster = m->MusicMasterVolume();
  l.soundMaster = m->SoundMasterVolume();
  l.voiceMaster = m->VoiceMasterVolume();
  return l;
}

class ConfigTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so Prepare can already use app.
  ConfigTest() { Prepare(); }
  // The game started again on the same data folder: the settings are read afresh.
  void Restart() {
    app.Restart();
    Prepare();
  }
  void Prepare() {
    app->resources().Register<MixerManager>("MixerManager", [] { return MixerManager::Create(); });
    // Only these two languages have a column; the test that stores language 12 relies on that.
    MakeLocalization({LanguageCode::Japanese, LanguageCode::English});
    // Neither the default 0 nor the 0.75 used below, so a later change shows that Config really
    // wrote the speed.
    Novels::Setting::normalizedAutoPlaySpeed = 0.25f;
  }
  Testing::TestApp app;
};

TEST_F(ConfigTest, FirstStartGivesTheDefaultsAndAppliesThem) {
  // Opened before the first Instance call, because that call does the reading and logging.
  Engine::LogCapture log;
  const Config& config = Config::Instance();
  EXPECT_EQ(config.Music(), 1.0f);
  EXPECT_EQ(config.Sound(), 1.0f);
  EXPECT_EQ(config.Voice(), 1.0f);
  EXPECT_EQ(config.AutoPlaySpeed(), 0.0f);
  EXPECT_EQ(static_cast<int>(config.Language()), 0);
  EXPECT_TRUE(config.FileNotFound());
  EXPECT_FALSE(config.Modified());
  EXPECT_TRUE(log.Contains("new config.json"));
  EXPECT_FALSE(log.Contains("kept the unreadable config.json as config.json.broken"));  // nothing was there

  const Levels l = MixerLevels();
  // A setting of 1 means 0 dB, not the loudest master: music reads 0 here while its master stays
  // at -5.
  EXPECT_EQ(l.music, 0.0f);
  EXPECT_EQ(l.sound, 0.0f);
  EXPECT_EQ(l.voice, 0.0f);
  EXPECT_EQ(l.voiceMaster, 15.0f);
  EXPECT_EQ(l.musicMaster, -5.0f);
  EXPECT_EQ(l.soundMaster, 0.0f);
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::Japanese);  // code 0 changes nothing
  EXPECT_EQ(Novels::Setting::normalizedAutoPlaySpeed, 0.0f);
  EXPECT_EQ(&Config::Instance(), &config);  // made once
}

TEST_F(ConfigTest, TheMixersReceiveDecibelsOnANaturalLogarithmCurve) {
  struct Case {
    float setting;
    float db;
  };
  // The middle point pins the curve down. Plain 10 * ln(0.5) is -6.9315, outside the tolerance; 10
  // * ln(s + (1 - s) * e^-8) fits all three: -80 at 0, -6.9281 at 0.5 and 0 at 1.
  for (const Case& c : std::vector<Case>{{0.0f, -80.0f}, {0.5f, -6.9281f}, {1.0f, 0.0f}}) {
    SCOPED_TRACE(c.setting);
    Config& config = Config::Instance();
    config.SetMusic(c.setting);
    config.SetSound(c.setting);
    config.SetVoice(c.setting);
    config.Apply();
    const Levels l = MixerLevels();
    EXPECT_NEAR(l.music, c.db, 1e-3);
    EXPECT_NEAR(l.sound, c.db, 1e-3);
    EXPECT_NEAR(l.voice, c.db, 1e-3);
  }
}

TEST_F(ConfigTest, SettersClampAndMarkModifiedTheLanguageOnlyWhenItChanges) {
  Config& config = Config::Instance();
  config.SetMusic(1.7f);
  EXPECT_EQ(config.Music(), 1.0f);
  EXPECT_TRUE(config.Modified());
  config.SetVoice(-0.5f);
  EXPECT_EQ(config.Voice(), 0.0f);
  // NaN compares false with both ends of the range, so a clamp made of plain comparisons could let
  // it through; it must end as 0.
  config.SetAutoPlaySpeed(std::nanf(""));
  EXPECT_EQ(config.AutoPlaySpeed(), 0.0f);

  // Save clears the modified mark, so each group of checks below starts from an unmarked config.
  config.Save();
  config.SetLanguage(config.Language());
  EXPECT_FALSE(config.Modified());
  config.SetLanguage(LanguageCode::English);
  EXPECT_TRUE(config.Modified());
  config.Save();
  config.SetSound(config.Sound());  // a volume marks even without a change
  EXPECT_TRUE(config.Modified());

  config.Save();
  config.SetGlasses(false);  // unchanged
  EXPECT_FALSE(config.Modified());
  config.SetGlasses(true);
  EXPECT_TRUE(config.Glasses());
  EXPECT_TRUE(config.Modified());
}

TEST_F(ConfigTest, SaveWritesEveryMemberInOrderAndTheNextRunReadsThem) {
  Config& config = Config::Instance();
  config.SetMusic(0.5f);
  config.SetGlasses(true);
  config.SetAutoPlaySpeed(0.75f);
  config.SetLanguage(LanguageCode::English);
  Engine::LogCapture log;
  config.Save();
  EXPECT_TRUE(log.Contains("saved config.json"));
  EXPECT_FALSE(config.Modified());
  EXPECT_FALSE(config.FileNotFound());
  // The whole text is compared, so member order, four-space indentation and number format are all
  // fixed: a whole volume is written as 1, English as 10. Settings that were never touched are
  // written too.
  EXPECT_EQ(StoredText(),
            "{\n"
            "    \"music\": 0.5,\n"
            "    \"sound\": 1,\n"
            "    \"voice\": 1,\n"
            "    \"autoPlaySpeed\": 0.75,\n"
            "    \"language\": 10,\n"
            "    \"storyTextInInterfaceLanguage\": false,\n"
            "    \"glasses\": true,\n"
            "    \"textSpeed\": 0.5,\n"
            "    \"skipUnread\": false\n"
            "}");

  Restart();
  // Asked for anew, since the reference above belongs to the run before the restart.
  const Config& again = Config::Instance();
  EXPECT_EQ(again.Music(), 0.5f);
  EXPECT_EQ(again.AutoPlaySpeed(), 0.75f);
  EXPECT_EQ(again.Language(), LanguageCode::English);
  EXPECT_TRUE(again.Glasses());
  EXPECT_TRUE(Wardrobe::Glasses());  // applied on reading: she wears them from the first picture
  EXPECT_FALSE(again.Modified());
  EXPECT_FALSE(again.FileNotFound());
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);  // applied on reading
  EXPECT_EQ(Novels::Setting::normalizedAutoPlaySpeed, 0.75f);
}

// Clamping happens in memory only: 1.5 reads as 1 and -2 as 0, while the stored text stays as it
// was because reading does not write.
TEST_F(ConfigTest, StoredValuesAreClampedWhenReadAndKeptUntilTheNextSave) {
  StoreText(R"({"music": 1.5, "sound": -2, "language": 12})");
  const Config& config = Config::Instance();
  EXPECT_EQ(config.Music(), 1.0f);
  EXPECT_EQ(config.Sound(), 0.0f);
  EXPECT_EQ(config.Voice(), 1.0f);  // missing members keep the defaults
  EXPECT_FALSE(config.StoryTextInInterfaceLanguage());
  EXPECT_FALSE(config.Glasses());   // as in an entry from before the glasses were kept
  // The code is kept although no table column answers to it; only the current language stays
  // unchanged.
  EXPECT_EQ(static_cast<int>(config.Language()), 12);
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::Japanese);  // no column for 12
  EXPECT_FALSE(config.FileNotFound());
  // The mixer receives the clamped 0, which is -80 dB, and not something computed from -2.
  EXPECT_EQ(MixerLevels().sound, -80.0f);
  EXPECT_NE(StoredText().find("1.5"), std::string::npos);
}

TEST_F(ConfigTest, ABrokenEntryGivesTheDefaultsAndIsKeptAside) {
  struct Case {
    const char* name;
    std::string stored;  // as the preference store holds it
  };
  const std::string sealed =
      Base64::Encode(FileFactory::Instance()->SerialzieResolver().SerializeValue(Value(Dictionary{{"music", 0.5}})));
  // Over four million characters (2^20 times "0.5,") of well-formed JSON, with an array where a
  // number belongs.
  std::string hugeArray = "{\"music\": [";
  for (int i = 0; i < (1 << 20); ++i) hugeArray += "0.5,";
  hugeArray += "1]}";
  const std::string good = Base64::Encode(ToBytes(R"({"music": 0.5, "sound": 1, "voice": 1})"));
  // The truncated case is cut at a multiple of four characters, so it is still valid Base64 and
  // the JSON is what breaks: 38 bytes encode to 52 characters, 52 / 2 / 4 * 4 gives 24, and those
  // decode to the 18 bytes {"music": 0.5, "so.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not Base64", "{\"music\": 0.5}"},
      {"the encrypted pipeline's text", sealed},
      {"truncated", good.substr(0, good.size() / 2 / 4 * 4)},
      {"an array", Base64::Encode(ToBytes("[0.5, 1, 1]"))},
      {"a string for a volume", Base64::Encode(ToBytes(R"({"music": "loud"})"))},
      {"a fractional language", Base64::Encode(ToBytes(R"({"language": 10.5})"))},
      {"huge", Base64::Encode(ToBytes(hugeArray))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting comes first: Config must not have been read yet when the broken entry is put in
    // place.
    Restart();
    Engine::PlayerPrefs::SetString(Config::Filename, c.stored);
    Engine::LogCapture log;
    Config& config = Config::Instance();
    // FileNotFound also covers an entry that exists but cannot be used; the log line and the copy
    // under the broken key tell the two apart.
    EXPECT_TRUE(config.FileNotFound());
    EXPECT_EQ(config.Music(), 1.0f);
    EXPECT_TRUE(log.Contains("new config.json"));
    EXPECT_TRUE(log.Contains("kept the unreadable config.json as config.json.broken"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BrokenEntry::KeyOf(Config::Filename)), c.stored);

    config.Save();  // a complete entry again, the broken text still beside it
    Restart();
    EXPECT_FALSE(Config::Instance().FileNotFound());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BrokenEntry::KeyOf(Config::Filename)), c.stored);
  }
}

// The text null is valid JSON without any settings in it, so it counts as no entry: defaults are
// given, but nothing is set aside.
TEST_F(ConfigTest, AStoredNullIsNotBrokenButStillGivesTheDefaults) {
  StoreText("null");
  Engine::LogCapture log;
  EXPECT_TRUE(Config::Instance().FileNotFound());
  EXPECT_TRUE(log.Contains("new config.json"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(BrokenEntry::KeyOf(Config::Filename)));
}

TEST_F(ConfigTest, InitializeReadsInTheBackgroundAndYieldsToAnEarlierSynchronousRead) {
  StoreText(R"({"music": 0.5, "language": 10})");
  auto task = Config::Initialize();
  // Starting the task publishes nothing; the config appears only once the app has run until the
  // task completes.
  EXPECT_FALSE(Config::Exists());
  app->RunUntil([&] { return task.IsCompleted(); });
  ASSERT_TRUE(Config::Exists());
  EXPECT_EQ(Config::Instance().Music(), 0.5f);
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);

  // Instance asked while the background read runs: it reads and applies; the late result
  // neither replaces it nor applies again.
  Restart();
  auto late = Config::Initialize();
  Config& early = Config::Instance();
  // This 0 and the -3 dB below are markers. The stored entry still says 0.5, so a late replacement
  // would show as Music 0.5, and a late apply would move the mixer to -80 or -6.9281.
  early.SetMusic(0.0f);
  MixerManager::Instance()->SetMusicVolume(-3.0f);
  app->RunUntil([&] { return late.IsCompleted(); });
  EXPECT_EQ(&Config::Instance(), &early);
  EXPECT_EQ(Config::Instance().Music(), 0.0f);
  EXPECT_EQ(MixerLevels().music, -3.0f);
}

}  // namespace
}  // namespace Orin::Files
