/*
 * Plays sources in a running app and compares what they report, such as isPlaying and time, with
 * the samples that reach the mix. Constant clips make the expected level known at each sample, so
 * gaps, ramps and clipping show up as plain numbers. Mix steps the app by whole frames and returns
 * interleaved stereo floats, which is why neighbouring samples of one channel lie two apart.
 * Starts, stops and volume changes are ramped, so tests that need a settled level mix past the
 * ramp first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

using namespace Engine;
using namespace AudioTesting;

namespace {

class AudioSourceTest : public AudioTest {};

constexpr double kFrame = 1.0 / 60.0;
// Counts stereo sample frames, the unit of Peak's range arguments; an index into the mixed floats
// themselves has to be doubled.
constexpr std::size_t kSamplesPerFrame = kAudioOutputRate / 60;  // 800

TEST_F(AudioSourceTest, AClipPlayedOnceEndsAfterItsLength) {
  auto* source = MakeSource(ConstantClip(0.5f, 0.5));  // 30 frames of 1/60 s
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  auto mixed = Mix(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 20 * kFrame, 1e-4) << "the position follows the frames";
  EXPECT_NEAR(Peak(mixed, 0, mixed.size() / 2), 0.5f, 1e-6);

  // The clip has 10 of its 30 frames left, so this block holds 10 frames of sound and then 2 of
  // silence.
  mixed = Mix(12);
  EXPECT_FALSE(source->isPlaying()) << "not playing after its length";
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_NEAR(Peak(mixed, 0, 10 * kSamplesPerFrame - 10), 0.5f, 1e-6) << "sounds to its very end";
  EXPECT_EQ(Peak(mixed, 10 * kSamplesPerFrame, 12 * kSamplesPerFrame), 0.0f) << "and is silent after it";
  EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundAndKeepsSounding) {
  auto* source = MakeSource(ConstantClip(0.25f, 0.25));
  source->SetLoop(true);
  source->Play();
  auto mixed = Mix(66);  // 1.1 s: four and a bit rounds
  EXPECT_TRUE(source->isPlaying());
  // 1.1 s less four whole rounds of 0.25 s leaves 0.1 s.
  EXPECT_NEAR(source->time(), 0.1, 1e-3);
  float quietest = 1;
  // Begins after the start ramp, the one place where a lower level is right. A gap at any seam
  // would pull the minimum below 0.25.
  for (std::size_t i = 2 * kAudioStartRampFrames; i < mixed.size(); ++i) quietest = std::min(quietest, std::abs(mixed[i]));
  EXPECT_NEAR(quietest, 0.25f, 1e-6) << "no gap at the seams";

  // The round stands at 0.1 s of 0.25 s, so 0.15 s or 9 frames remain and the 10 mixed here go
  // past its end.
  source->SetLoop(false);  // the current round is the last
  Mix(10);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesTheOutput) {
  const struct {
    float volume, expected;
  } cases[] = {{1.0f, 0.8f}, {0.5f, 0.4f}, {0.1f, 0.08f}, {0.0f, 0.0f}, {2.0f, 0.8f}, {-1.0f, 0.0f}};
  auto* source = MakeSource(ConstantClip(0.8f, 10.0));
  source->Play();
  for (const auto& c : cases) {
    source->SetVolume(c.volume);
    Mix(2);  // past the ramp
    auto mixed = Mix(1);
    // The clip is held as 16-bit samples, which round to within half a step (1/65536).
    EXPECT_NEAR(Peak(mixed), c.expected, 2e-5) << "volume " << c.volume;
  }
  // The last case asked for -1, so reading 0 shows that the stored volume is clamped, not just the
  // output.
  EXPECT_EQ(source->volume(), 0.0f) << "clamped to 0..1";
}

TEST_F(AudioSourceTest, StartsAndGainChangesRampSoNothingClicks) {
  auto* source = MakeSource(ConstantClip(1.0f, 10.0));
  source->Play();
  auto mixed = Mix(3);
  // A clip that opens at full scale (a file cut mid-waveform) still starts from silence.
  EXPECT_LT(mixed[0], 1.01f / kAudioStartRampFrames);
  // Compares each left sample with the one before it. A linear ramp from 0 to 1 climbs by 1 /
  // kAudioStartRampFrames a sample, and the 1.01 leaves one percent for rounding.
  for (std::size_t i = 2; i < 2 * kAudioStartRampFrames; i += 2)
    EXPECT_LT(std::abs(mixed[i] - mixed[i - 2]), 1.01f / kAudioStartRampFrames);
  EXPECT_NEAR(mixed[2 * kAudioStartRampFrames], 1.0f, 1e-4) << "and is at its level once the short ramp is over";
  source->SetVolume(0.0f);
  mixed = Mix(1);
  float largestStep = 0;
  for (std::size_t i = 2; i < mixed.size(); i += 2) largestStep = std::max(largestStep, std::abs(mixed[i] - mixed[i - 2]));
  EXPECT_LT(largestStep, 1.01f / kAudioRampFrames) << "from full to nothing over the ramp, not in one step";
  EXPECT_EQ(mixed[2 * kAudioRampFrames], 0.0f) << "and no longer than the ramp";

  source->SetVolume(1.0f);
  // Brings the level back to full, so that the fade after Stop starts from 1 and its first sample
  // is still above 0.9.
  Mix(2);
  source->Stop();  // a stop fades out too
  mixed = Mix(1);
  EXPECT_GT(mixed[0], 0.9f);
  EXPECT_EQ(mixed[2 * kAudioRampFrames], 0.0f);
  for (std::size_t i = 2; i < mixed.size(); i += 2) EXPECT_LT(std::abs(mixed[i] - mixed[i - 2]), 1.01f / kAudioRampFrames);
}

TEST_F(AudioSourceTest, PlayPositionCanBeSetBeforeAndDuringPlay) {
  auto* source = MakeSource(ConstantClip(0.5f, 1.0));
  source->SetTime(0.75f);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  source->Play();
  Mix(6);
  EXPECT_NEAR(source->time(), 0.85, 1e-4) << "starts where it was set";
  // 16 frames in all are 0.267 s, more than the 0.25 s left after the start at 0.75.
  Mix(10);
  EXPECT_FALSE(source->isPlaying()) << "only the last quarter second was left";

  source->Play();
  Mix(6);
  source->SetTime(0.2f);
  EXPECT_FLOAT_EQ(source->time(), 0.2f) << "reads back what was set at once";
  Mix(3);
  EXPECT_NEAR(source->time(), 0.25, 1e-4);
  // A position past the end is held to the clip's length, which leaves nothing to play, so the
  // next frame ends the source.
  source->SetTime(5.0f);
  EXPECT_FLOAT_EQ(source->time(), 1.0f) << "clamped to the clip";
  Mix(1);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  Mix(6);
  source->Play();  // again while playing: from the start
  EXPECT_EQ(source->time(), 0.0f);
  Mix(3);
  EXPECT_NEAR(source->time(), 0.05, 1e-4);
}

TEST_F(AudioSourceTest, ASourceStartedBeforeItsDataLoadedSoundsWhenTheDataArrives) {
  auto clip = AudioClip::FromBytes("late", EncodeTone(Format::Ogg, 44100, 1, 1.0, 0.5f));
  ASSERT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  auto* source = MakeSource(clip);
  source->Play();
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading) << "Play asks for the data";
  EXPECT_TRUE(source->isPlaying()) << "it counts as playing while it waits";

  // Throws away what was captured so far, so the next capture holds just the frames spent waiting.
  audio->TakeCapture();
  ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() == AudioDataLoadState::Loaded; }, 600));
  auto before = audio->TakeCapture();
  EXPECT_NEAR(source->time(), kFrame, 1e-4) << "from the beginning, in the frame the data arrived";
  ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  // Leaves out the last frame of the capture: the data arrived in it and the clip already sounds
  // there.
  EXPECT_EQ(Peak(before, 0, before.size() / 2 - kSamplesPerFrame), 0.0f) << "silent while waiting";
  EXPECT_TRUE(source->isPlaying());
  auto after = Mix(5);
  EXPECT_GT(Peak(after), 0.45f) << "sounding once the data is there";
  EXPECT_NEAR(source->time(), 6 * kFrame, 1e-4) << "from the beginning";
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndPlaybackAndReleaseTheSamples) {
  auto clip = AudioClip::FromBytes("tone", EncodeTone(kPlainFormat, 48000, 1, 2.0));
  clip->LoadAudioData();
  ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() == AudioDataLoadState::Loaded; }, 600));
  // A weak pointer watches the samples without keeping them alive, so it expires when the clip and
  // the mixer have both let go.
  std::weak_ptr<const PcmData> samples = clip->data();

  auto* a = MakeSource(clip, "a");
  auto* b = MakeSource(clip, "b");
  a->Play();
  b->Play();
  Mix(3);
  EXPECT_EQ(audio->voiceCount(), 2);
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->time(), 0.0f);
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->isPlaying()) << "disabling stops";
  b->gameObject().SetActive(true);
  b->Play();
  Mix(2);
  Object::Destroy(&b->gameObject());
  // The clip gives up its own reference here, but b was destroyed while sounding and its voice
  // still needs the samples for the fade. They must outlive this call and go within the next
  // frames.
  clip->UnloadAudioData();
  EXPECT_FALSE(samples.expired()) << "the mixer may still be fading it out";
  auto mixed = Mix(3);
  EXPECT_TRUE(samples.expired()) << "released once nothing plays it";
  // Skips the first frame, which may still hold the fade-out.
  EXPECT_EQ(Peak(mixed, kSamplesPerFrame, 3 * kSamplesPerFrame), 0.0f);
  EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, UnloadingTheDataOfAPlayingClipStopsItsSources) {
  auto clip = AudioClip::FromBytes("tone", EncodeTone(kPlainFormat, 48000, 1, 2.0));
  auto* source = MakeSource(clip);
  // Looping rules out the clip's own end as the reason the source stops.
  source->SetLoop(true);
  source->Play();
  ASSERT_TRUE(app->RunUntil([&] { return audio->voiceCount() == 1; }, 600));
  clip->UnloadAudioData();
  Mix(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded) << "a stopped source does not ask again";
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothingAndChangingTheClipStops) {
  auto* source = MakeSource(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(ConstantClip(0.5f, 1.0));
  source->Play();
  Mix(2);
  // A new clip does not take over the running playback: the source stops and needs another Play.
  source->SetClip(ConstantClip(0.3f, 1.0));
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  Mix(1);
  EXPECT_EQ(audio->voiceCount(), 0);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, TheOutputNeverPassesFullScale) {
  // 15 dB is a gain of 5.62, so three sources at -0.9 add up to about -15.2, far beyond full
  // scale. The output has to be held at -1, a peak of exactly 1.
  auto mixer = AudioMixer::Create("Voice");
  mixer->ExposeParameter("MasterVolume", mixer->masterGroup(), 15.0f);
  for (int i = 0; i < 3; ++i) {
    auto* source = MakeSource(ConstantClip(-0.9f, 1.0));
    source->SetOutputAudioMixerGroup(mixer->masterGroup());
    source->Play();
  }
  auto mixed = Mix(3);
  EXPECT_EQ(Peak(mixed), 1.0f) << "clipped, not wrapped or passed on";
}

}  // namespace
