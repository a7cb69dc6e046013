/*
 * Checks the levels that the music, sound and voice mixers give: how a setting becomes decibels,
 * how setting and trim add up, how reverb is switched, and what the start-up load does. Some tests
 * read the gains the mixers compute, another plays a constant signal and measures the rendered
 * peak. The tests reach the mixers through MixerManager::Instance(), which hands back the same
 * object once it is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTesting.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "orin/sound/MixerManager.h"

using namespace Orin;
using namespace SoundTesting;

namespace {

class MixerManagerTest : public SoundTest {};

// The values fit ten times the natural logarithm of the setting stretched from e^-8 to 1. A
// setting of 0.5 becomes 0.500168 and gives -6.928, and 0 gives exactly -80. Settings outside 0 to
// 1 are held at the ends.
TEST_F(MixerManagerTest, SettingsMapToDecibelsOnANaturalLogarithm) {
  const struct {
    float volume, db;
  } cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -6.9282f}, {0.1f, -22.9957f}, {-0.5f, -80.0f}, {3.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(MixerManager::VolumeToDecibel(c.volume), c.db, 1e-3) << c.volume;
  // NaN compares false with everything, so a plain clamp may let it through; it has to end at the
  // floor.
  EXPECT_FLOAT_EQ(MixerManager::VolumeToDecibel(std::nanf("")), -80.0f);
}

TEST_F(MixerManagerTest, EachMixerExposesVolumeAndMasterVolume) {
  auto mixers = MixerManager::Instance();
  ASSERT_TRUE(mixers);
  EXPECT_EQ(MixerManager::Instance(), mixers) << "loaded once and kept";
  mixers->SetMusicVolume(-6.9f);
  mixers->SetSoundVolume(-12);
  mixers->SetVoiceVolume(-80);
  mixers->SetVoiceMasterVolume(MixerManager::VoiceMasterTrim);
  mixers->SetMusicMasterVolume(MixerManager::MusicMasterTrim);
  mixers->SetSoundMasterVolume(MixerManager::SoundMasterTrim);
  float v = 0;
  ASSERT_TRUE(mixers->musicVolume()->GetFloat("Volume", v));
  EXPECT_FLOAT_EQ(v, -6.9f);
  ASSERT_TRUE(mixers->soundVolume()->GetFloat("Volume", v));
  EXPECT_FLOAT_EQ(v, -12);
  EXPECT_FLOAT_EQ(mixers->VoiceMasterVolume(), 15);
  EXPECT_FLOAT_EQ(mixers->MusicMasterVolume(), -5);
  EXPECT_FLOAT_EQ(mixers->SoundMasterVolume(), 0);
  // -6.9 dB and the -5 dB trim make -11.9 dB, a gain of about 0.254.
  EXPECT_NEAR(mixers->musicVolume()->GetGroupGain(*mixers->musicGroup()), std::pow(10.0f, -11.9f / 20), 1e-4)
      << "the setting and the trim add up";
  // Adding up alone would give -65 dB, a gain of about 0.0006; a setting at the floor must be
  // exactly silent.
  EXPECT_EQ(mixers->voiceVolume()->GetGroupGain(*mixers->voiceGroup()), 0.0f) << "the floor mutes under +15 dB";
}

// The same line heard in the story and in a battle: the story's voice sits 2-3 dB under, and
// the voice setting and trim move both.
TEST_F(MixerManagerTest, HerStoryVoicePlaysAFewDecibelsUnderHerBattleLines) {
  auto mixers = MixerManager::Instance();
  mixers->SetVoiceMasterVolume(MixerManager::VoiceMasterTrim);
  // Plays a constant 0.05 through the given group and returns the peak in decibels. With a
  // constant signal the peak shows the gain directly.
  auto play = [&](const std::shared_ptr<Engine::AudioMixerGroup>& group) {
    auto* source = Root("Voice")->AddComponent<Engine::AudioSource>();
    source->SetClip(Engine::AudioClip::Create("line", std::vector<float>(48000, 0.05f), 1, 48000));
    source->SetOutputAudioMixerGroup(group);
    source->Play();
    // Leaves out the first 800 frames, a sixtieth of a second, so the start of the sound does not
    // count.
    const float level = Peak(Mix(10), 800);
    source->Stop();
    Mix(1);
    return 20 * std::log10(level);
  };
  for (float setting : {1.0f, 0.5f}) {
    mixers->SetVoiceVolume(MixerManager::VolumeToDecibel(setting));
    const float battle = play(mixers->voiceGroup()), story = play(mixers->storyVoiceGroup());
    EXPECT_GE(battle - story, 2.0f) << setting;
    EXPECT_LE(battle - story, 3.0f) << setting;
    // At full setting 0.05 is -26.0 dB, and the 15 dB trim brings it to -11.0; at 0.5 it is about
    // -17.9.
    EXPECT_NEAR(battle, 20 * std::log10(0.05f) + 15 + MixerManager::VolumeToDecibel(setting), 0.1f);
  }
}

TEST_F(MixerManagerTest, ReverbSwitchesTheSoundAndVoiceSnapshotsAtOnce) {
  auto mixers = MixerManager::Instance();
  // A send of -80 dB means no reverb.
  EXPECT_EQ(mixers->soundVolume()->GetGroupReverbSend(*mixers->soundGroup()), -80.0f);
  mixers->EnableReverbSound(true);
  EXPECT_GT(mixers->soundVolume()->GetGroupReverbSend(*mixers->soundGroup()), -80.0f);
  EXPECT_GT(mixers->voiceVolume()->GetGroupReverbSend(*mixers->voiceGroup()), -80.0f);
  mixers->EnableReverbSound(false);
  EXPECT_EQ(mixers->soundVolume()->GetGroupReverbSend(*mixers->soundGroup()), -80.0f);
  EXPECT_EQ(mixers->voiceVolume()->GetGroupReverbSend(*mixers->voiceGroup()), -80.0f);
}

TEST_F(MixerManagerTest, TheStartUpLoadKeepsAnObjectLoadedMeanwhile) {
  MixerManager::BeforeSceneLoad();
  // Asks for the object while the start-up load is still under way. When that load finishes it
  // must not replace this one, or callers would hold different mixers.
  auto early = MixerManager::Instance();  // somebody could not wait
  app->RunFrames(3);
  EXPECT_EQ(MixerManager::Instance(), early);

  app.Restart();  // the next start: nothing loaded yet
  // The restart begins with empty resources, so the loader is registered again before the load
  // asks for it.
  app->resources().Register<MixerManager>("MixerManager", MixerManager::Create);
  MixerManager::BeforeSceneLoad();
  app->RunFrames(3);
  EXPECT_TRUE(MixerManager::Instance());
}

}  // namespace
