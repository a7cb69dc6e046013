/*
 * Checks how group volumes, exposed parameters and snapshots end up as gain on the mixed sound.
 * Most tests build a small two-group mixer, change it, and then either measure the peak of a
 * constant clip or ask the mixer for a group's volume, gain or reverb level. Mixing also moves
 * time on by 1/60 s a frame, so a timed transition advances as frames are mixed. Later tests cover
 * lookup, lifetime, loading from stored files and the rejection of malformed descriptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AudioFixtures.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

using namespace Engine;
using namespace AudioTesting;

namespace {

// Half scale leaves room for the +6 dB case: 0.5 * 1.99526 is about 0.998, still under the
// clipping level of 1.
constexpr float kLevel = 0.5f;

// The shape each of the game's mixers has: a trim on the master group, the user's volume on
// the group the sources play into, and snapshots that mute it or send it to the reverb.
struct GameMixer {
  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<AudioMixerGroup> master, sound;
  std::shared_ptr<AudioMixerSnapshot> normal, mute, reverb;

  explicit GameMixer(AudioMixerUpdateMode mode = AudioMixerUpdateMode::Normal) {
    mixer = AudioMixer::Create("Sound");
    mixer->SetUpdateMode(mode);
    master = mixer->masterGroup();
    sound = mixer->AddGroup("Sound", master);
    mixer->ExposeParameter("MasterVolume", master);
    mixer->ExposeParameter("Volume", sound);
    normal = mixer->AddSnapshot("Snapshot");
    mute = mixer->AddSnapshot("Mute");
    mute->SetGroup(*sound, -80.0f);
    reverb = mixer->AddSnapshot("Reverb");
    // The last argument is the reverb send in dB, so 0 is a full send. Set on the master, it also
    // reaches the groups below it.
    reverb->SetGroup(*master, 0.0f, 0.0f);
  }
};

class AudioMixerTest : public AudioTest {
 protected:
  AudioSource* PlayInto(const std::shared_ptr<AudioMixerGroup>& group, float level = kLevel) {
    auto* source = MakeSource(ConstantClip(level, 30.0));
    source->SetOutputAudioMixerGroup(group);
    source->SetLoop(true);
    source->Play();
    return source;
  }
  // The settled level of the output (past any ramp).
  float Level() {
    // The first frame holds the ramp from the old gain and is thrown away; the second is steady.
    Mix(1);
    return Peak(Mix(1));
  }
};

TEST_F(AudioMixerTest, DecibelsOnTheMixedOutput) {
  GameMixer m;
  PlayInto(m.sound);
  const struct {
    // The expected gain is 10^(dB / 20) of the summed decibels: -6 and -5 give -11 dB, or 0.28184.
    // A volume at the floor counts as zero instead: -80 + 15 taken as -65 dB would leave 0.00028
    // of output, which the 1e-4 tolerance catches.
    float volumeDb, masterDb, expectedGain;
  } cases[] = {
      {0, 0, 1.0f},
      {-6, 0, 0.50119f},  // about half the amplitude
      {-20, 0, 0.1f},
      {-6, -5, 0.28184f},  // the parameters add up
      {-80, 0, 0.0f},      // the floor is silence
      {-80, 15, 0.0f},     // even with a positive trim on top
      {-100, 0, 0.0f},     // clamped to the floor
      {6, 0, 1.99526f},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(m.mixer->SetFloat("Volume", c.volumeDb));
    ASSERT_TRUE(m.mixer->SetFloat("MasterVolume", c.masterDb));
    EXPECT_NEAR(Level(), kLevel * c.expectedGain, 1e-4) << c.volumeDb << " dB + " << c.masterDb << " dB";
  }
  float value = 0;
  // The parameter is held to -80..20 dB, and GetFloat returns the clamped value rather than the
  // one asked for.
  m.mixer->SetFloat("Volume", -100.0f);
  EXPECT_TRUE(m.mixer->GetFloat("Volume", value));
  EXPECT_EQ(value, -80.0f) << "reads back clamped";
  m.mixer->SetFloat("Volume", 50.0f);
  EXPECT_TRUE(m.mixer->GetFloat("Volume", value));
  EXPECT_EQ(value, 20.0f);
  EXPECT_FALSE(m.mixer->SetFloat("Nothing", 0));
  EXPECT_FALSE(m.mixer->GetFloat("Nothing", value));
  // Clearing removes the set value but not the parameter: GetFloat still finds it and reads 0.
  EXPECT_TRUE(m.mixer->ClearFloat("Volume"));
  EXPECT_TRUE(m.mixer->GetFloat("Volume", value));
  EXPECT_EQ(value, 0.0f);
}

TEST_F(AudioMixerTest, GroupVolumesAndSourceVolumeMultiply) {
  GameMixer m;
  auto jingles = m.mixer->AddGroup("Jingles", m.sound, -6.0f);
  auto* source = PlayInto(jingles);
  m.mixer->SetFloat("MasterVolume", -3.0f);
  m.mixer->SetFloat("Volume", -3.0f);
  source->SetVolume(0.5f);
  // -6 dB for Jingles, -3 for Sound and -3 for the master make -12 dB, a gain of 0.251. The
  // source's own 0.5 and the clip's level bring the output to about 0.063.
  EXPECT_NEAR(Level(), kLevel * 0.5f * std::pow(10.0f, -12.0f / 20), 1e-4);
  EXPECT_NEAR(m.mixer->GetGroupGain(*jingles), std::pow(10.0f, -12.0f / 20), 1e-5);
  EXPECT_NEAR(m.mixer->GetGroupGain(*m.master), std::pow(10.0f, -3.0f / 20), 1e-5);
}

struct ClockCase {
  AudioMixerUpdateMode mode;
  float timeScale;
  bool moves;
};

TEST_F(AudioMixerTest, SnapshotTransitionRunsOverItsDurationOnTheMixersClock) {
  const ClockCase cases[] = {
      {AudioMixerUpdateMode::Normal, 1.0f, true},
      {AudioMixerUpdateMode::Normal, 0.0f, false},  // the game clock stands still
      {AudioMixerUpdateMode::UnscaledTime, 0.0f, true},
      {AudioMixerUpdateMode::UnscaledTime, 1.0f, true},
  };
  // The cases share one app, so each ends by stopping its source and restoring the time scale;
  // otherwise the old sound would still be in the next case's mix.
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.mode) + " at time scale " + std::to_string(c.timeScale));
    GameMixer m(c.mode);
    auto* source = PlayInto(m.sound);
    app->clock().SetTimeScale(c.timeScale);
    Mix(2);
    m.mute->TransitionTo(1.0f);
    EXPECT_TRUE(m.mixer->inTransition() || !c.moves);
    // 30 frames are 0.5 s of the 1 s transition. The blend runs on amplitude: halfway from 1 to 0
    // is 0.5, or 20 * log10(0.5) = -6.02 dB, where a blend in decibels would read -40.
    Mix(30);
    EXPECT_NEAR(m.mixer->GetGroupVolume(*m.sound), c.moves ? -6.02f : 0.0f, 1e-2) << "halfway, half the amplitude";
    // The next frame ramps on from there.
    EXPECT_NEAR(Peak(Mix(1)), c.moves ? kLevel * 0.5f : kLevel, 1e-3);
    // Together with the frame measured above, 30 + 1 + 29 = 60 frames complete the second.
    Mix(29);
    EXPECT_NEAR(m.mixer->GetGroupVolume(*m.sound), c.moves ? -80.0f : 0.0f, 1e-3) << "there after its duration";
    EXPECT_EQ(Level() == 0.0f, c.moves);
    m.normal->TransitionTo(0);
    EXPECT_EQ(m.mixer->GetGroupVolume(*m.sound), 0.0f) << "a zero-second transition is at once";
    float trim = 1;
    EXPECT_TRUE(m.mixer->GetFloat("Volume", trim));
    EXPECT_EQ(trim, 0.0f) << "snapshots leave exposed parameters alone";
    source->Stop();
    app->clock().SetTimeScale(1);
  }
}

TEST_F(AudioMixerTest, ATransitionFromHalfwayStartsWhereTheMixerIs) {
  GameMixer m;
  m.mute->TransitionTo(1.0f);
  Mix(30);
  // The way back starts at amplitude 0.5 and takes its own full second to reach 1, so 30 frames
  // later it stands at 0.75, which is -2.50 dB.
  m.normal->TransitionTo(1.0f);
  EXPECT_NEAR(m.mixer->GetGroupVolume(*m.sound), -6.02f, 1e-2) << "no jump";
  Mix(30);
  EXPECT_NEAR(m.mixer->GetGroupVolume(*m.sound), -2.50f, 1e-2) << "three quarters of the way back in amplitude";
}

TEST_F(AudioMixerTest, AnUnknownUpdateModeIsReportedAndTheSnapshotAppliesAtOnce) {
  GameMixer m(static_cast<AudioMixerUpdateMode>(7));
  // No frame is mixed in this test, so the volumes below can only be right if the transitions
  // ignore their two seconds and apply inside the call.
  LogCapture log;
  m.mute->TransitionTo(2.0f);
  EXPECT_EQ(m.mixer->GetGroupVolume(*m.sound), -80.0f);
  m.normal->TransitionTo(2.0f);
  EXPECT_EQ(m.mixer->GetGroupVolume(*m.sound), 0.0f);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"unknown updateMode : 7"}) << "once per mixer";
}

TEST_F(AudioMixerTest, ReverbSnapshotsTurnTheReverbOnAndOff) {
  GameMixer m;
  auto click = ConstantClip(0.5f, 0.05);
  auto* source = MakeSource(click);
  source->SetOutputAudioMixerGroup(m.sound);
  // Plays the 0.05 s click, lets 0.1 s go by and returns the peak of the 0.1 s after that, where
  // only reverb can still sound.
  auto tailAfterClick = [&] {
    source->Play();
    Mix(6);  // the click is 3 frames long
    return Peak(Mix(6));
  };
  EXPECT_EQ(tailAfterClick(), 0.0f) << "dry: nothing after the sound";
  m.reverb->TransitionTo(0);
  EXPECT_GT(m.mixer->GetGroupReverbLevel(*m.sound), 0.99f);
  EXPECT_GT(tailAfterClick(), 0.005f) << "wet: the room rings on";
  m.normal->TransitionTo(0);
  Mix(300);  // let the room go quiet
  EXPECT_EQ(tailAfterClick(), 0.0f) << "and off again";
}

TEST_F(AudioMixerTest, GroupsAndSnapshotsAreFoundByPathAndName) {
  GameMixer m;
  auto jingles = m.mixer->AddGroup("Jingles", m.sound);
  auto voice = m.mixer->AddGroup("Voice", m.master);
  auto names = [](const std::vector<std::shared_ptr<AudioMixerGroup>>& groups) {
    std::vector<std::string> out;
    for (auto& g : groups) out.push_back(g->path());
    return out;
  };
  using Paths = std::vector<std::string>;
  EXPECT_EQ(names(m.mixer->FindMatchingGroups("")), (Paths{"Master", "Master/Sound", "Master/Sound/Jingles", "Master/Voice"}));
  // A match brings its descendants along, so Jingles is found through its parent's name.
  EXPECT_EQ(names(m.mixer->FindMatchingGroups("Sound")), (Paths{"Master/Sound", "Master/Sound/Jingles"}));
  EXPECT_EQ(names(m.mixer->FindMatchingGroups("Master/Voice")), (Paths{"Master/Voice"}));
  EXPECT_EQ(names(m.mixer->FindMatchingGroups("Soun")), Paths{}) << "whole names only";
  EXPECT_EQ(m.mixer->FindSnapshot("Mute"), m.mute);
  EXPECT_EQ(m.mixer->FindSnapshot("mute"), nullptr);
  EXPECT_EQ(&jingles->audioMixer(), m.mixer.get());

  std::weak_ptr<AudioMixer> weak = m.mixer;
  // Replacing m drops its handles to the old mixer, groups and snapshots. Only jingles and voice
  // are left to hold the mixer, so it can go once both are reset.
  m = GameMixer();
  EXPECT_FALSE(weak.expired()) << "a group handle keeps its mixer";
  jingles.reset();
  voice.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(AudioMixerTest, StoredMixersLoadFromMixerFiles) {
  Testing::TempDir assets;
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before Load reads it.
  std::ofstream(assets.path() / "Voice.mixer") << R"({
    "updateMode": "UnscaledTime",
    "master": {"name": "Master", "children": [{"name": "Voice", "volume": -3}]},
    "parameters": [{"name": "MasterVolume", "group": "Master", "value": 15},
                   {"name": "Volume", "group": "Master/Voice"}],
    "snapshots": [{"name": "voiceNotReverb"},
                  {"name": "voiceReverb", "groups": {"Voice": {"reverbSend": -6}}}]
  })";
  std::ofstream(assets.path() / "Broken.mixer") << R"({"parameters": [{"name": "Volume", "group": "Nowhere"}]})";
  app->resources().AddAssetDirectory(assets.path());
  LogCapture log;

  auto mixer = Resources::Load<AudioMixer>("Voice");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->name(), "Voice");
  EXPECT_EQ(mixer->updateMode(), AudioMixerUpdateMode::UnscaledTime);
  auto voice = mixer->FindMatchingGroups("Voice");
  ASSERT_EQ(voice.size(), 1u);
  float trim = 0;
  EXPECT_TRUE(mixer->GetFloat("MasterVolume", trim));
  EXPECT_EQ(trim, 15.0f);
  // MasterVolume's stored 15 dB and Voice's own -3 dB make 12 dB, a gain of 3.98; the Volume
  // parameter has no stored value and adds nothing.
  EXPECT_NEAR(mixer->GetGroupGain(*voice[0]), std::pow(10.0f, 12.0f / 20), 1e-4);
  EXPECT_EQ(mixer->GetGroupReverbLevel(*voice[0]), 0.0f) << "starts at the first snapshot";
  mixer->FindSnapshot("voiceReverb")->TransitionTo(0);
  EXPECT_NEAR(mixer->GetGroupReverbLevel(*voice[0]), std::pow(10.0f, -6.0f / 20), 1e-4);

  // A description that fails to load gives a null pointer and a log line, not an exception. The
  // capture spans both loads, so the single line also shows that Voice loaded without a message.
  EXPECT_EQ(Resources::Load<AudioMixer>("Broken"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Texts()[0].find("no group Nowhere"), std::string::npos) << log.Texts()[0];
}

}  // namespace

namespace {

TEST(AudioMixerJson, MalformedDescriptionsAreRejectedWithAReason) {
  // Each text is well-formed JSON, so parsing succeeds and the exception has to come from
  // FromJson's own checks: wrong types, missing or repeated names, an unknown mode or an unknown
  // group.
  const char* cases[] = {
      R"([])",
      R"({"master": []})",
      R"({"master": {"children": [{"volume": 0}]}})",
      R"({"master": {"children": [{"name": 5}]}})",
      R"({"master": {"children": {"name": "Music"}}})",
      R"({"master": {"volume": "loud"}})",
      R"({"updateMode": "Sometimes"})",
      R"({"parameters": [{"name": "Volume"}]})",
      R"({"parameters": [{"name": "Volume", "group": "Master"}, {"name": "Volume", "group": "Master"}]})",
      R"({"parameters": 5})",
      R"({"snapshots": [{"name": "A", "groups": {"Nowhere": {}}}]})",
      R"({"snapshots": [{"name": "A", "groups": []}]})",
      R"({"snapshots": [{"name": "A", "groups": {"Master": 3}}]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(AudioMixer::FromJson(nlohmann::json::parse(text), "m"), std::invalid_argument);
  }
  EXPECT_NO_THROW(AudioMixer::FromJson(nlohmann::json::parse("{}"), "m")) << "everything has a default";
}

}  // namespace
