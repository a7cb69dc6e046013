/*
 * Drives the music manager on a manual clock and checks what its audio source plays, from the
 * first piece through fades to silence. Play starts a piece at once when nothing sounds; otherwise
 * the old piece fades out first, and the latest request starts when the fade ends. The tests look
 * at this from two sides: the state of source and manager, and the samples that Mix returns. Sixty
 * mixed frames make one second, so a one-second fade is usually followed with 62.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTesting.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/MusicStarter.h"
#include "orin/sound/MusicStore.h"

using namespace Orin;
using namespace SoundTesting;
using Engine::AudioDataLoadState;

namespace {

class MusicManagerTest : public SoundTest {
 protected:
  // Builds a manager on an object that already has its source, and keeps that source for the test
  // to inspect. With snapshots a fade runs on the mixer; without them it runs on the source's own
  // volume.
  MusicManager* MakeManager(bool snapshots) {
    auto mixers = MixerManager::Instance();
    auto* object = Root("Music");
    source = object->AddComponent<Engine::AudioSource>();
    source->SetOutputAudioMixerGroup(mixers->musicGroup());
    auto* manager = object->AddComponent<MusicManager>();
    if (snapshots)
      manager->SetSnapshots(mixers->musicVolume()->FindSnapshot(MixerManager::DefaultSnapshotName),
                            mixers->musicVolume()->FindSnapshot(MixerManager::MuteSnapshotName));
    return manager;
  }
  // The signal is constant, so a rendered peak is simply level times volume times the gain of the
  // fade.
  static std::shared_ptr<Music> Piece(const std::string& name, float level = 0.5f, float volume = 1, bool loop = true,
                                      double seconds = 3) {
    // Decoded up front: the worker's timing is not the manual clock's.
    auto clip = Engine::AudioClip::FromBytes(name, ConstantWav(level, seconds), true);
    return std::make_shared<Music>(name, clip, loop, volume);
  }
  // The group's volume in decibels as the mixer has it now, which shows whether a fade has
  // returned to the default snapshot.
  float MusicGroupDb() { return MixerManager::Instance()->musicVolume()->GetGroupVolume(*MixerManager::Instance()->musicGroup()); }

  Engine::AudioSource* source = nullptr;
};

TEST_F(MusicManagerTest, TheFirstPieceStartsAtOnceAndAskingForItAgainRestartsNothing) {
  auto* manager = MakeManager(true);
  EXPECT_EQ(MusicManager::Instance(), manager);
  auto a = Piece("a", 0.5f, 0.8f);
  manager->Play(a, 1);
  EXPECT_EQ(manager->CurrentMusic(), a);
  EXPECT_TRUE(source->isPlaying()) << "nothing was playing, so nothing to fade";
  EXPECT_EQ(source->clip(), a->Asset());
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);
  EXPECT_TRUE(source->loop());
  auto mixed = Mix(30);
  // Skips the first 4000 frames while the sound starts. The piece plays at 0.5 times 0.8, which is
  // 0.4, clearly above the bound.
  EXPECT_GT(Peak(mixed, 4000), 0.3f) << "it sounds once its data has loaded";
  const float position = source->time();
  EXPECT_GT(position, 0.2f);

  // A restart would set the source's time back near zero, below the position read above.
  manager->Play(a, 1);
  Mix(1);
  EXPECT_FALSE(manager->fadingOut());
  EXPECT_GT(source->time(), position) << "no restart";
}

TEST_F(MusicManagerTest, RequestsDuringAFadeOutOnlyChangeWhatStartsWhenItEnds) {
  auto* manager = MakeManager(true);
  auto a = Piece("a"), b = Piece("b"), c = Piece("c");
  manager->Play(a, 1);
  Mix(10);
  manager->Play(b, 1);
  EXPECT_TRUE(manager->fadingOut());
  Mix(20);
  // 20 of the 60 frames of the fade have passed, so the loop below runs well beyond its end.
  manager->Play(c, 1);
  bool heardB = false;
  for (int frame = 0; frame < 60; ++frame) {
    Mix(1);
    // Looked at after each frame, because B starting for a moment would not show in the final
    // state.
    heardB = heardB || source->clip() == b->Asset();
  }
  EXPECT_FALSE(heardB) << "B was replaced before A's fade ended";
  EXPECT_EQ(manager->CurrentMusic(), c);
  EXPECT_EQ(source->clip(), c->Asset());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(manager->fadingOut());
}

// What a player hears at a switch: the outgoing piece falls in a straight line in amplitude
// (-6 dB halfway, still there until near the end), and the next enters as it goes.
TEST_F(MusicManagerTest, ASwitchFadesInAmplitudeAndTheNextPieceEntersWithoutAHole) {
  auto* manager = MakeManager(true);
  auto a = Piece("a", 0.5f, 1.0f), b = Piece("b", 0.5f, 0.6f);
  manager->Play(a, 1);
  Mix(10);
  manager->Play(b, 1);
  // 90 frames are 1.5 s: one second of fade and half a second of the next piece.
  const std::vector<float> mixed = Mix(90);
  EXPECT_FLOAT_EQ(source->volume(), 0.6f) << "the mute snapshot leaves the source alone; then the new piece's own";
  EXPECT_FLOAT_EQ(MusicGroupDb(), 0.0f) << "back on the default snapshot";
  // The peak within 5 ms on either side of the moment, relative to the piece's level of 0.5. A
  // peak of 0.25 gives -6 dB. The tiny addend keeps the logarithm finite in silence.
  const auto levelDb = [&](double seconds) {
    const auto at = static_cast<std::size_t>(seconds * 48000);
    return 20 * std::log10(Peak(mixed, at - 240, at + 240) / 0.5f + 1e-9);
  };
  // A straight line in amplitude leaves 0.75, 0.5 and 0.25 of the level at these points, which is
  // -2.5, -6 and -12 dB.
  const struct {
    double fraction, db;
  } cases[] = {{0.25, -2.5}, {0.5, -6.0}, {0.75, -12.0}};
  for (const auto& c : cases) EXPECT_NEAR(levelDb(c.fraction), c.db, 1.0) << c.fraction * 100 << " % into the fade";

  // The longest stretch quieter than -40 dB under the pieces' level.
  std::size_t quiet = 0, longest = 0;
  // Counts frames in which both channels are below 0.005, a hundredth of 0.5. One louder frame
  // sets the count back to 0.
  for (std::size_t frame = 0; frame < mixed.size() / 2; ++frame) {
    quiet = std::max(std::abs(mixed[2 * frame]), std::abs(mixed[2 * frame + 1])) < 0.005f ? quiet + 1 : 0;
    longest = std::max(longest, quiet);
  }
  // The limit is 30 ms, or 1440 frames. The straight fade itself spends its last 10 ms under the
  // threshold, so some quiet is expected.
  EXPECT_LT(longest, 48000u * 30 / 1000) << "a hole between the pieces";
  // 1.3 s in, well after the change: 0.5 times the piece's volume of 0.6 is 0.3.
  EXPECT_NEAR(Peak(mixed, 48000 * 13 / 10), 0.3f, 1e-3) << "the next piece at its own volume";
}

TEST_F(MusicManagerTest, WithoutAMuteSnapshotTheSourceVolumeFallsLinearly) {
  auto* manager = MakeManager(false);
  auto a = Piece("a", 0.5f, 0.8f), b = Piece("b", 0.5f, 0.6f);
  manager->Play(a, 1);
  Mix(10);
  manager->Play(b, 1);
  Mix(30);
  // Halfway through the second, 0.8 has fallen to 0.4. Each frame takes off about 0.013, so the
  // tolerance allows two frames either way.
  EXPECT_NEAR(source->volume(), 0.4f, 0.03f);
  Mix(32);
  EXPECT_EQ(source->clip(), b->Asset());
  EXPECT_FLOAT_EQ(source->volume(), 0.6f) << "the tween's zero does not carry over";
}

TEST_F(MusicManagerTest, FadeOutEndsOnItsFirstCheckInSilenceAndAfterTheSourceStopsDuringMusic) {
  auto* manager = MakeManager(true);
  // With nothing playing there is nothing to wait for, so the task completes in a single step.
  auto quiet = manager->FadeOut(1);
  app->Step(1.0 / 60);
  EXPECT_TRUE(quiet.IsCompleted());

  manager->Play(Piece("a"), 1);
  Mix(5);
  auto fading = manager->FadeOut(0.5f);
  // Half a second is 30 frames: after 29 the piece must still sound, and three more take it past
  // the end.
  Mix(29);
  EXPECT_FALSE(fading.IsCompleted());
  EXPECT_TRUE(source->isPlaying());
  Mix(3);
  EXPECT_TRUE(fading.IsCompleted());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(manager->CurrentMusic(), nullptr);
}

TEST_F(MusicManagerTest, SilenceWhenTheSourceHasStoppedSkipsTheFade) {
  auto* manager = MakeManager(true);
  // 0.2 s without a loop is 12 frames, so the 30 mixed below outlast it.
  auto once = Piece("once", 0.5f, 1, false, 0.2);
  manager->Play(once, 1);
  Mix(30);
  EXPECT_FALSE(source->isPlaying()) << "a piece that does not loop ends";
  // The typed null chooses the overload for Music; a bare nullptr would fit the one for
  // MusicSymbol just as well.
  manager->Play(std::shared_ptr<Music>(), 1);
  EXPECT_EQ(source->clip(), nullptr) << "cleared at once";
  EXPECT_FALSE(manager->fadingOut());
  manager->Stop();  // none again: nothing happens
  EXPECT_FALSE(manager->fadingOut());
}

TEST_F(MusicManagerTest, OnlyTheOutgoingAndTheIncomingPieceKeepTheirData) {
  auto* manager = MakeManager(true);
  // These clips are not decoded up front as those of Piece are, since here the loading and
  // unloading are what is tested.
  auto a = std::make_shared<Music>("a", WavClip("a", 0.5f, 3)), b = std::make_shared<Music>("b", WavClip("b", 0.5f, 3));
  manager->Play(a, 1);
  app->RunUntil([&] { return a->Asset()->loadState() == AudioDataLoadState::Loaded; });
  manager->Play(b, 1);
  // The wait steps the app, so it may use up part of the fade; the 62 frames below cover a full
  // one in any case.
  app->RunUntil([&] { return b->Asset()->loadState() == AudioDataLoadState::Loaded; });
  EXPECT_NE(b->Asset()->loadState(), AudioDataLoadState::Unloaded) << "asked for before the fade";
  Mix(62);
  EXPECT_EQ(a->Asset()->loadState(), AudioDataLoadState::Unloaded) << "released once replaced";
  EXPECT_EQ(b->Asset()->loadState(), AudioDataLoadState::Loaded);
}

TEST_F(MusicManagerTest, AnUnknownMixerUpdateModeIsLoggedAndThePieceChangesAtOnce) {
  auto* manager = MakeManager(true);
  // A value outside the enum, set before the switch that needs the mixer for its fade.
  MixerManager::Instance()->musicVolume()->SetUpdateMode(static_cast<Engine::AudioMixerUpdateMode>(7));
  auto a = Piece("a"), b = Piece("b");
  manager->Play(a, 1);
  Mix(3);
  Engine::LogCapture log;
  manager->Play(b, 1);
  EXPECT_TRUE(log.Contains("unknown updateMode : 7"));
  // No frame has run since Play, so the change was made within that call.
  EXPECT_EQ(source->clip(), b->Asset());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicManagerTest, NamesAndSymbolsAreLookedUpInTheStore) {
  auto* manager = MakeManager(true);
  auto title = Piece("title");
  manager->Play("title", 1);
  EXPECT_EQ(manager->CurrentMusic(), nullptr) << "no store: none";

  // The name that differs only in case comes first, so a lookup that ignored case would return the
  // wrong piece.
  manager->SetMusicStore(std::make_shared<MusicStore>(std::vector<std::shared_ptr<Music>>{Piece("Title"), title}));
  manager->Play(std::make_shared<MusicSymbol>("title"), 1);
  EXPECT_EQ(manager->CurrentMusic(), title) << "exact, case-sensitive name";
  Mix(5);
  manager->Play("nothing", 1);
  EXPECT_EQ(manager->CurrentMusic(), nullptr);
  // The current piece is none as soon as the name fails, but the source goes on until the
  // one-second fade is over.
  Mix(62);
  EXPECT_FALSE(source->isPlaying()) << "an unknown name fades out and stops";

  Root("Starter")->AddComponent<MusicStarter>(std::make_shared<MusicSymbol>("title"));
  app->Step(1.0 / 60);
  EXPECT_EQ(manager->CurrentMusic(), title) << "a starter plays its piece on its first frame";
}

TEST_F(MusicManagerTest, AMissingSymbolFadesOutOverOneSecond) {
  auto* manager = MakeManager(true);
  manager->Play(Piece("a"), 1);
  Mix(5);
  // 0.1 s would be over after 6 frames. The piece still sounds after 30 and has stopped after 62,
  // which fits one second.
  manager->Play(std::shared_ptr<MusicSymbol>(), 0.1f);
  Mix(30);
  EXPECT_TRUE(source->isPlaying()) << "not the 0.1 s asked for";
  Mix(32);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
