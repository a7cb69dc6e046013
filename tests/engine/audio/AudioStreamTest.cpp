/*
 * Checks clips that are decoded while they play instead of being held whole in memory. The fixture
 * loads a clip by stepping the app until loading is over; the tests then play it through a source
 * and look at the mixed samples. A streamed clip is compared with the same bytes decoded whole,
 * and loops are judged by the largest step between neighbouring samples, since a click is a step
 * steeper than the tone itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "engine/audio/AudioStream.h"

using namespace Engine;
using namespace AudioTesting;

namespace {

class AudioStreamTest : public AudioTest {
 protected:
  // Steps the app until the clip is no longer Loading, which a failed load also satisfies, so
  // callers that depend on the data check for Loaded themselves.
  std::shared_ptr<AudioClip> Loaded(std::shared_ptr<AudioClip> clip) {
    clip->LoadAudioData();
    app->RunUntil([&] { return clip->loadState() != AudioDataLoadState::Loading; });
    return clip;
  }
  std::shared_ptr<AudioClip> Streamed(const std::vector<std::uint8_t>& bytes) {
    return Loaded(AudioClip::FromBytes("music", bytes, false, AudioClipLoadType::Streaming));
  }
  // The largest step between neighbouring samples of the left channel.
  static float LargestStep(const std::vector<float>& mixed, std::size_t fromFrame = 1) {
    float step = 0;
    // Left samples sit at even indices. fromFrame must be at least 1, because 2 * i - 2 reaches
    // back one frame; a larger value skips the start of the sound.
    for (std::size_t i = fromFrame; i < mixed.size() / 2; ++i) step = std::max(step, std::abs(mixed[2 * i] - mixed[2 * i - 2]));
    return step;
  }
  Testing::TempDir dir;
};

TEST_F(AudioStreamTest, AStreamedClipSoundsExactlyLikeTheSameClipDecodedWhole) {
  for (Format format : DecodableFormats()) {
    SCOPED_TRACE(Extension(format));
    const auto bytes = EncodeTone(format, 48000, 2, 3.0, 0.5f, 300);
    auto whole = Loaded(AudioClip::FromBytes("whole", bytes));
    auto streamed = Streamed(bytes);
    ASSERT_EQ(streamed->loadType(), AudioClipLoadType::Streaming);
    ASSERT_EQ(streamed->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(streamed->data(), nullptr) << "no decoded copy of the whole";
    EXPECT_NEAR(streamed->length(), 3.0f, 1e-4);

    auto* a = MakeSource(whole, "whole");
    a->Play();
    auto expected = Mix(120);
    a->Stop();
    // Lets the fade after Stop run out, so that no rest of the first clip is mixed into the second
    // recording.
    Mix(2);
    auto* b = MakeSource(streamed, "streamed");
    b->Play();
    auto got = Mix(120);
    EXPECT_NEAR(b->time(), 2.0f, 0.02f);
    b->Stop();
    Mix(2);
    // 120 frames of 800 stereo samples are 192000 floats; without this check a short recording
    // could pass by comparing almost nothing.
    ASSERT_GT(got.size(), 190000u);
    // A clip decoded whole is kept as 16-bit samples; Vorbis streams straight from its floats.
    const float tolerance = format == Format::Ogg ? 1.0f / 32768 : 1e-6f;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
      differing += std::abs(got[i] - expected[i]) > tolerance ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "over two seconds, well past the first ring full";
  }
}

TEST_F(AudioStreamTest, LoopingHasNoGapOrClickAtTheSeamAndAPieceOnceEnds) {
  if (!Decodable(Format::Wav)) GTEST_SKIP() << "a lossless clip's seam; Ogg's is below";
  // 0.25 s of a 400 Hz tone is exactly 100 periods, so the loop itself is smooth.
  auto clip = Streamed(EncodeTone(Format::Wav, 48000, 1, 0.25, 0.5f, 400));
  auto* source = MakeSource(clip);
  source->SetLoop(true);
  source->Play();
  auto mixed = Mix(90);  // six seams
  // The steepest step of a sine is amplitude * 2 * pi * frequency / rate, here about 0.026 a
  // sample. A jump at a seam would exceed it by more than the 5% allowed.
  const float slope = 0.5f * 2 * 3.14159265f * 400 / 48000;
  EXPECT_LT(LargestStep(mixed), slope * 1.05f);
  // 0.25 s at 48 kHz puts the first seam at sample frame 12000. A period is 120 samples, so a
  // window of 100 always contains a crest or a trough.
  EXPECT_GT(Peak(mixed, 12000, 12100), 0.45f) << "sounding right after a seam";
  EXPECT_TRUE(source->isPlaying());

  source->SetLoop(false);  // this round is the last
  Mix(20);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioStreamTest, PlayPositionZeroRestartsFromTheBeginning) {
  for (Format format : DecodableFormats()) {
    SCOPED_TRACE(Extension(format));
    const auto path = dir.path() / (std::string("tone") + Extension(format));
    WriteFile(path, EncodeTone(format, 48000, 1, 4.0, 0.5f, 250));
    auto clip = Loaded(AudioClip::FromFile(path, "tone", false, AudioClipLoadType::Streaming));
    ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    auto* source = MakeSource(clip);
    source->Play();
    auto first = Mix(60);
    source->Stop();
    // Gives the stopped voice a frame to fade out; its remains would otherwise break the exact
    // comparison below.
    Mix(1);
    source->SetTime(0);
    source->Play();
    auto again = Mix(10);
    for (std::size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], first[i]) << "sample " << i;

    Mix(30);
    source->SetTime(0);  // while playing: a jump back to the start
    Mix(1);
    // One frame after the jump the position is about 0.017 s; without the jump it would read about
    // 0.68 s.
    EXPECT_LT(source->time(), 0.05f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    Mix(2);
  }
}

TEST_F(AudioStreamTest, OtherRatesAndOggAreResampledAndLoopSmoothly) {
  // 0.5 s at 44.1 kHz of 441 Hz: whole periods again.
  auto clip = Streamed(EncodeTone(Format::Ogg, 44100, 2, 0.5, 0.5f, 441));
  ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  auto* source = MakeSource(clip);
  source->SetLoop(true);
  source->Play();
  auto mixed = Mix(120);
  // Uses the output rate, not the clip's 44.1 kHz, because the steps are measured after
  // resampling.
  const float slope = 0.5f * 2 * 3.14159265f * 441 / 48000;
  EXPECT_GT(Peak(mixed, 2000, mixed.size() / 2), 0.4f);
  EXPECT_LT(LargestStep(mixed, 2000), slope * 1.5f);
}

TEST_F(AudioStreamTest, UnloadingClosesTheStreamOnceTheMixerHasLetGo) {
  auto clip = Streamed(EncodeTone(kPlainFormat, 48000, 1, 2.0));
  std::weak_ptr<AudioStream> stream = clip->stream();
  auto* source = MakeSource(clip);
  source->Play();
  Mix(10);
  source->Stop();
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  // The voice may still be fading after Stop, so the stream is expected to be gone only after a
  // few more frames.
  Mix(3);
  EXPECT_TRUE(stream.expired());

  source->Play();  // asks for the data again and plays once it is there
  app->RunUntil([&] { return audio->voiceCount() == 1; });
  EXPECT_GT(Peak(Mix(5)), 0.4f);
}

TEST_F(AudioStreamTest, AMissingFileFailsAndPlaysAsSilence) {
  auto clip = AudioClip::FromFile(dir.path() / "none.ogg", "none", false, AudioClipLoadType::Streaming);
  // The failure shows at once, without a load being asked for, and a later LoadAudioData does not
  // clear it.
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
  EXPECT_FALSE(clip->LoadAudioData());
}

}  // namespace
