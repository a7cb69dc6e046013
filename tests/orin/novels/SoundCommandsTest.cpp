#include <gtest/gtest.h>

#include <vector>

#include "orin/novels/PlayMusic.h"
#include "orin/novels/PlaySound.h"
#include "orin/novels/StopVoice.h"
#include "orin/novels/Talk.h"
#include "StoryWindowFixture.h"

namespace {

using namespace Orin::Novels;
using StoryTesting::Clip;
using StoryTesting::Raw;
using StoryTesting::StoryWindowTest;

using StorySounds = StoryWindowTest;

// Builds a line that differs from the others only in its voice and looping; a null voice makes a
// silent line.
std::shared_ptr<Talk> Line(std::shared_ptr<Engine::AudioClip> voice, bool loop = false) {
  return std::make_shared<Talk>(Raw("ノエラ"), Raw("……"), Engine::Color(), nullptr, std::move(voice), loop);
}

TEST_F(StorySounds, EachLineCutsOffThePreviousVoiceAndALineWithoutOneLeavesSilence) {
  auto first = Clip("first", 2);
  auto second = Clip("second", 2);
  // The fake talk system leaves typing unfinished, so the line's task stays pending; it is
  // forgotten rather than waited for.
  Line(first)->Execute(MakeContext()).Forget();
  app->RunFrames(2);
  EXPECT_TRUE(voices->IsPlaying(first));

  Line(second)->Execute(MakeContext()).Forget();
  app->RunFrames(2);
  EXPECT_FALSE(voices->IsPlaying(first));
  EXPECT_TRUE(voices->IsPlaying(second));
  EXPECT_EQ(voices->soundObjects().size(), 1u);  // the voice channel reuses its object

  Line(nullptr)->Execute(MakeContext()).Forget();
  app->RunFrames(2);
  EXPECT_FALSE(voices->IsPlaying());
}

TEST_F(StorySounds, ALoopingVoicePlaysOnUntilStopped) {
  auto hum = Clip("hum", 0.1f);
  Line(hum, true)->Execute(MakeContext()).Forget();
  // Five times the clip's 0.1 s, so only looping can keep it playing.
  app->RunFor(0.5);
  EXPECT_TRUE(voices->IsPlaying(hum));
  // Stopping completes within the call; the silence is checked a frame later.
  EXPECT_TRUE(StopVoice().Execute(MakeContext()).IsCompleted());
  app->RunFrames(1);
  EXPECT_FALSE(voices->IsPlaying());
}

// The ambience of a scene goes on under its one-shots: a one-shot plays over the loop (and
// over a one-shot still ringing), a new loop takes the old one's place, and none stops all.
TEST_F(StorySounds, OneShotsPlayOverTheLoopWhichOnlyAnotherLoopOrNoneReplaces) {
  auto rain = Clip("rain", 0.2f), wind = Clip("wind", 0.2f);
  auto thunder = Clip("thunder", 2), bell = Clip("bell", 2);
  const struct {
    std::shared_ptr<Engine::AudioClip> clip;
    bool loop;
    std::vector<std::shared_ptr<Engine::AudioClip>> playing, stopped;
  } steps[] = {
      {rain, true, {rain}, {}},
      {thunder, false, {rain, thunder}, {}},
      {bell, false, {rain, thunder, bell}, {}},
      {wind, true, {wind, thunder, bell}, {rain}},
      {wind, true, {wind}, {rain}},  // asked for again, the same loop goes on
      {nullptr, false, {}, {wind, thunder, bell}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.clip ? step.clip->name() : "none");
    EXPECT_TRUE(PlaySound(step.clip, step.loop).Execute(MakeContext()).IsCompleted());
    app->RunFor(0.5);  // past a loop's length: it is still there
    for (const auto& clip : step.playing) EXPECT_TRUE(sounds->IsPlaying(clip)) << clip->name() << " stopped";
    for (const auto& clip : step.stopped) EXPECT_FALSE(sounds->IsPlaying(clip)) << clip->name() << " still plays";
  }
}

TEST_F(StorySounds, MusicChangesAndStopsThroughTheMusicManager) {
  auto theme = std::make_shared<Orin::Music>("theme", Clip("theme", 2));
  EXPECT_TRUE(PlayMusic(theme).Execute(MakeContext()).IsCompleted());
  EXPECT_EQ(music->CurrentMusic(), theme);
  app->RunFrames(2);
  // The fixture puts the source on the manager's own object, so actual playback can be read there.
  auto* source = music->gameObject().GetComponent<Engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());

  PlayMusic(nullptr).Execute(MakeContext()).Result();
  // The current music changes at once, while the source is still to be silenced by the frames that
  // follow.
  EXPECT_EQ(music->CurrentMusic(), nullptr);
  // Stopping fades out at once (over 0 s), on the manager's next frames.
  app->RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
