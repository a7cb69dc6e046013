/*
 * Checks how the sound player starts, replaces and frees sound objects, on a clock the tests step
 * by hand. The fixture builds one player, and a test plays clips on it, advances time with
 * RunFrames or Mix, and then looks at the pool of objects, the mixed samples or the clip's load
 * state. Time passes in frames of 1/60 s, so the frame counts decide on which side of the 0.1 s
 * interval a second play falls, and whether a clip has already ended.
 */
#include <gtest/gtest.h>

#include "SoundTesting.h"
#include "engine/audio/AudioSource.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundManager.h"

using namespace Orin;
using namespace SoundTesting;
using Engine::AudioDataLoadState;

namespace {

class SoundPlayerTest : public SoundTest {
 protected:
  SoundPlayerTest() {
    player = SoundManager::Build(*Root("Services"));
    app->Step(1.0 / 60);
  }
  // Decoded before it plays: the worker's timing is not the manual clock's.
  std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float level, double seconds) {
    auto clip = WavClip(name, level, seconds);
    clip->LoadAudioData();
    app->RunUntil([&] { return clip->loadState() == AudioDataLoadState::Loaded; });
    return clip;
  }
  // Counts the objects that are playing now, which can be fewer than the pool holds, because freed
  // objects stay in it for reuse.
  int Playing() {
    int n = 0;
    for (auto* object : player->soundObjects()) n += object->IsPlaying() ? 1 : 0;
    return n;
  }

  SoundManager* player = nullptr;
};

TEST_F(SoundPlayerTest, TheSameClipTwiceInOneFrameStartsOneSound) {
  EXPECT_EQ(SoundManager::Instance(), player);
  auto clip = Clip("pick", 0.3f, 0.5);
  player->Play(clip);
  player->Play(clip);
  EXPECT_EQ(player->soundObjects().size(), 1u);
  // Ten frames are about 0.17 s, well inside the 0.5 s clip, so two layered starts would both
  // sound here and peak near 0.6.
  auto mixed = Mix(10);
  EXPECT_NEAR(Peak(mixed), 0.3f, 0.01f) << "one sound, not two layered";
}

TEST_F(SoundPlayerTest, TheIntervalHoldsAcrossChannelsAndEndsAfterATenthOfASecond) {
  auto clip = Clip("place", 0.3f, 1.0);
  player->Play(clip, false, std::string("a"));
  app->RunFrames(5);  // 0.083 s
  player->Play(clip, false, std::string("b"));
  EXPECT_EQ(Playing(), 1) << "ignored within 0.1 s, also on another channel";
  app->RunFrames(2);  // 0.117 s
  // The play ignored at 0.083 s must not restart the interval: only two frames have passed since
  // then, yet this one is accepted.
  player->Play(clip, false, std::string("b"));
  EXPECT_EQ(Playing(), 2);
  EXPECT_EQ(player->soundObjects().size(), 2u);
}

TEST_F(SoundPlayerTest, AChannelCutsItsPreviousVoiceAndReusesTheFreedObject) {
  auto first = Clip("line1", 0.3f, 2.0), second = Clip("line2", 0.2f, 2.0);
  player->Play(first, false, std::string("voice"));
  Mix(10);
  player->Play(second, false, std::string("voice"));
  EXPECT_EQ(player->soundObjects().size(), 1u) << "the pool does not grow";
  EXPECT_FALSE(player->IsPlaying(first));
  EXPECT_TRUE(player->IsPlaying(second));
  auto mixed = Mix(10);
  // The first 1000 frames are skipped so that a remainder of the cut voice at 0.3 cannot hide the
  // level of the new one.
  EXPECT_NEAR(Peak(mixed, 1000), 0.2f, 0.01f);

  // The same clip again on its channel within the interval: the stop frees the object, so
  // the interval no longer sees the first start and the clip starts over.
  player->Play(second, false, std::string("voice"));
  app->RunFrames(1);
  player->Play(second, false, std::string("voice"));
  EXPECT_EQ(Playing(), 1);
  // Without a restart the elapsed time would be about one frame, 0.017 s.
  EXPECT_LT(player->soundObjects().front()->ElapsedTime(), 0.001f);

  player->Play(first, false, std::nullopt);
  player->Stop(std::string("voice"));
  EXPECT_TRUE(player->IsPlaying(first)) << "no channel is not the voice channel";
  player->StopAll();
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SoundPlayerTest, PlayingDurationIsTheLongestFullClipLength) {
  EXPECT_EQ(player->GetPlayingSoundDuration(true), 0.0f);
  auto ambience = Clip("rain", 0.1f, 2.0);
  player->Play(ambience, true);
  EXPECT_EQ(player->GetPlayingSoundDuration(false), 0.0f) << "only a loop plays";
  EXPECT_FLOAT_EQ(player->GetPlayingSoundDuration(true), 2.0f);
  player->Play(Clip("tick", 0.1f, 0.5), false);
  app->RunFrames(12);
  EXPECT_FLOAT_EQ(player->GetPlayingSoundDuration(false), 0.5f) << "the whole length, not what is left";
  player->Play(nullptr, false);  // ignored
  EXPECT_EQ(player->soundObjects().size(), 2u);
}

TEST_F(SoundPlayerTest, ClipDataIsReleasedOnceNoObjectPlaysTheClip) {
  auto clip = Clip("draw", 0.3f, 0.3);
  player->Play(clip, false, std::string("a"));
  app->RunFrames(7);
  player->Play(clip, false, std::string("b"));  // a second object, 0.12 s later
  ASSERT_EQ(Playing(), 2);
  player->Stop(std::string("a"));
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << "the other object still plays it";
  // A clip of 0.3 s takes 18 frames, so 30 leave room for it to end and be released.
  app->RunFrames(30);  // the second one ends by itself
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  for (auto* object : player->soundObjects()) EXPECT_TRUE(object->IsFree());

  // Clips made to stay loaded keep their data.
  auto kept = Engine::AudioClip::FromBytes("kept", ConstantWav(0.3f, 0.1), true);
  player->Play(kept);
  // Twelve frames are 0.2 s, past the end of this 0.1 s clip.
  app->RunFrames(12);
  EXPECT_EQ(kept->loadState(), AudioDataLoadState::Loaded);
}

}  // namespace
