/*
 * Drives audio clips through their load states: the header is read first, LoadAudioData starts a
 * decode on a worker, and frames run by RunUntil carry the clip on to Loaded or Failed. Most tests
 * share the fixture's headless app; the preload test builds its own because it needs different
 * install options. Input comes from EncodeTone, and broken input from cutting its bytes short or
 * rewriting header fields. LogCapture is set up before the clips are loaded, so the line counts
 * take in what reading the header logs as well as what decoding and playing log.
 */
#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "support/Allocations.h"

using namespace Engine;
using namespace AudioTesting;

namespace {

class AudioClipTest : public AudioTest {};

struct DecodeCase {
  Format format;
  int rate;
  int channels;
  double seconds;
  float amplitudeTolerance;  // Vorbis is lossy
};

TEST_F(AudioClipTest, DecodesEachFormatToTheOutputRateWithItsLength) {
  // With the output at 48 kHz, the WAV and FLAC rows have to be resampled and the Ogg row does
  // not. Mono and stereo are both covered.
  const DecodeCase cases[] = {
      {Format::Wav, 44100, 1, 0.5, 0.01f},
      {Format::Ogg, 48000, 2, 1.0, 0.06f},
      {Format::Flac, 22050, 2, 0.25, 0.01f},
  };
  for (const auto& c : cases) {
    // Skipped rather than failed, because a build that does not read the format may have no
    // encoder for it either, and EncodeTone would throw.
    if (!Decodable(c.format)) continue;
    SCOPED_TRACE(Extension(c.format));
    auto clip = AudioClip::FromBytes("tone", EncodeTone(c.format, c.rate, c.channels, c.seconds, 0.5f));
    // The header tells length and layout before any data is decoded.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    // The encoder rounds to whole frames: 0.25 s at 22050 Hz is 5512.5 frames, written as 5513, so
    // the length can be off by a fraction of a millisecond.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->data(), nullptr);

    ASSERT_TRUE(clip->LoadAudioData());
    // No frame has run since the request, so the clip still has to say Loading here.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading) << "decoding happens on a worker";
    ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() != AudioDataLoadState::Loading; }, 600));
    ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    const auto& pcm = clip->data();
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->channels, c.channels);
    // Half a percent of slack: 0.5 s should come out as 24000 frames, give or take 120.
    EXPECT_NEAR(static_cast<double>(pcm->frames), c.seconds * kAudioOutputRate, c.seconds * kAudioOutputRate * 0.005);
    float peak = 0;
    // One peak over all the channels is enough, since EncodeTone writes the same tone to each of
    // them.
    for (std::int16_t s : pcm->samples) peak = std::max(peak, std::abs(FromPcm16(s)));
    EXPECT_NEAR(peak, 0.5f, c.amplitudeTolerance) << "resampling keeps the level";

    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->data(), nullptr);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3) << "the header facts stay";
    EXPECT_TRUE(clip->LoadAudioData()) << "and the data can come back";
    // Waits for Loaded itself, so a second decode that failed would use up the 600 frames and end
    // the test.
    ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() == AudioDataLoadState::Loaded; }, 600));
  }
}

TEST_F(AudioClipTest, UnloadWhileDecodingDiscardsTheDecode) {
  auto clip = AudioClip::FromBytes("tone", EncodeTone(Format::Ogg, 44100, 1, 0.5));
  ASSERT_TRUE(clip->LoadAudioData());
  // Unloads before any frame has run, while the clip still counts as Loading.
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  // The predicate is never true, so RunUntil goes through all 30 frames, and its result says
  // nothing worth checking.
  app->RunUntil([] { return false; }, 30);  // long enough for the worker to have come back
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(clip->data(), nullptr);
}

TEST_F(AudioClipTest, BrokenDataReportsFailedWithOneLineAndPlaysAsSilence) {
  LogCapture log;
  std::vector<std::uint8_t> garbage(5000);
  // A fixed pattern (7, 138, 13, ...) gives the same input on every run, and its first byte
  // already matches none of the formats' signatures.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
  // Each format's header promising data that is not there.
  auto truncated = [](Format format) {
    auto bytes = EncodeTone(format, 48000, 1, 0.5);
    // Forty bytes keep the "OggS" signature but end inside the first page, which takes 58: a
    // 27-byte header, one segment size and the 30-byte identification packet.
    bytes.resize(40);
    return bytes;
  };
  Testing::TempDir dir;

  std::vector<std::shared_ptr<AudioClip>> clips = {
      AudioClip::FromBytes("garbage", garbage),
      AudioClip::FromBytes("empty", {}),
      AudioClip::FromFile(dir.path() / "missing.ogg"),
      AudioClip::FromBytes("truncated ogg", truncated(Format::Ogg)),
  };
  // The WAV case has to stay behind this check, as EncodeTone throws where there is no WAV
  // encoder.
  if (Decodable(Format::Wav)) clips.push_back(AudioClip::FromBytes("truncated wav", truncated(Format::Wav)));
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name());
    // A clip may be Failed as soon as it is made or only after a decode was tried. Both ways have
    // to end in the same state, so a load is asked for only in the second case.
    if (clip->loadState() != AudioDataLoadState::Failed) {
      clip->LoadAudioData();
      app->RunUntil([&] { return clip->loadState() != AudioDataLoadState::Loading; }, 600);
    }
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
    // Failed is final: a further request is turned down instead of starting another decode.
    EXPECT_FALSE(clip->LoadAudioData());
    EXPECT_EQ(clip->data(), nullptr);
  }
  EXPECT_EQ(log.Lines().size(), clips.size()) << "one line per broken clip";
  // The clip made from a file is called by the file's name without its extension, and the line
  // ends with the reason.
  EXPECT_TRUE(log.Contains("cannot decode audio clip missing: cannot open " + (dir.path() / "missing.ogg").string()));

  // clips[0] is the garbage and clips[1] the empty one, so the two sources cover different kinds
  // of failure as well as both loop settings.
  auto* once = MakeSource(clips[0], "once");
  auto* looping = MakeSource(clips[1], "looping");
  looping->SetLoop(true);
  once->Play();
  looping->Play();
  auto mixed = Mix(10);
  EXPECT_FALSE(once->isPlaying()) << "silence of length 0 is over at once";
  EXPECT_TRUE(looping->isPlaying()) << "a looping failed clip plays silence until stopped";
  EXPECT_EQ(Peak(mixed), 0.0f);
  // The capture has been open since before the clips were made, so the count must still be the one
  // checked before playing.
  EXPECT_EQ(log.Lines().size(), clips.size()) << "playing a broken clip logs nothing more";
}

// A sound that is loaded afresh for every play (nothing holds it in between, as for a card's
// sound or a story voice) and cannot decode says so once, not once a play.
TEST_F(AudioClipTest, ABrokenAssetIsToldOnceHoweverOftenItIsLoadedAndPlayed) {
  Testing::TempDir assets;
  auto broken = EncodeTone(Format::Ogg, 48000, 1, 0.5);
  broken.resize(40);
  WriteFile(assets.path() / "sfx" / "card.ogg", broken);
  app->resources().AddAssetDirectory(assets.path());
  LogCapture log;
  // Weak, so that watching the last round's clip does not keep it alive.
  std::weak_ptr<AudioClip> previous;
  for (int play = 0; play < 3; ++play) {
    {
      auto clip = Resources::Load<AudioClip>("sfx/card");
      ASSERT_NE(clip, nullptr);
      // Had the load handed back the clip of the round before, that clip would still be alive and
      // this would fail. Each round therefore tests a new object, and the single log line cannot
      // come from a flag kept in the clip.
      EXPECT_TRUE(previous.expired()) << "made afresh for each play";
      clip->LoadAudioData();
      app->RunUntil([&] { return clip->loadState() != AudioDataLoadState::Loading; }, 600);
      EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
      AudioSource* source = MakeSource(clip);
      source->Play();
      Mix(2);
      // The source shares ownership of the clip, so it has to go too before the clip can expire.
      Object::Destroy(&source->gameObject());
      previous = clip;
    }
    // The test's own reference ended with the block above. The frame and the unload that follow
    // let the scene and the resources drop theirs, which the expired() check of the next round
    // depends on.
    Mix(1);
    app->resources().UnloadUnusedAssets();
  }
  EXPECT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Texts().back());
}

// A FLAC file whose header (STREAMINFO's total samples) claims `frames` samples.
std::vector<std::uint8_t> ClaimingFrames(std::vector<std::uint8_t> flac, std::uint64_t frames) {
  // "fLaC", the block header, then 10 bytes of block and frame sizes: the next 64 bits end
  // in the 36-bit count.
  std::uint64_t packed = 0;
  // Reads bytes 18 to 25 as one big-endian number (4 + 4 + 10 = 18 bytes come before them).
  for (int i = 0; i < 8; ++i) packed = packed << 8 | flac[18 + i];
  // Only the low 36 bits are replaced. The upper 28 hold the sample rate, channel count and bit
  // depth, which must stay as encoded for the file to be refused for its length alone.
  packed = (packed & ~((1ull << 36) - 1)) | (frames & ((1ull << 36) - 1));
  // Writes back from the last byte to the first. A claim of 8000 * 660 = 5280000 frames, hex
  // 509100, leaves 50 91 00 in bytes 23 to 25.
  for (int i = 7; i >= 0; --i, packed >>= 8) flac[18 + i] = static_cast<std::uint8_t>(packed);
  return flac;
}

// A header that claims 2^36 samples in a few kilobytes had the decoder reserve 256 GiB and
// throw, and the clip stayed Loading for ever. Now it fails like any broken data: one line,
// and whoever awaits the load hears why.
TEST_F(AudioClipTest, AClipThatCannotDecodeEndsFailedWithOneLineAndTheAwaiterHearsOfIt) {
  LogCapture log;
  // Three seconds of tone, because OggClaimingFrames throws unless the sound spans more than one
  // page.
  auto clip = AudioClip::FromBytes("claims", OggClaimingFrames(EncodeTone(Format::Ogg, 48000, 1, 3.0), (1ll << 36) - 1));
  std::string heard;
  // The clip and the output pointer are parameters, not captures: a coroutine copies its
  // parameters into its own frame, while captures would die with this temporary lambda at the end
  // of the statement. The string is declared before the task and so outlives it.
  Task<> load = [](std::shared_ptr<AudioClip> c, std::string* out) -> Task<> {
    try {
      co_await c->LoadAudioDataAsync();
      *out = "loaded";
    } catch (const std::exception& e) {
      *out = e.what();
    }
  }(clip, &heard);
  EXPECT_TRUE(app->RunUntil([&] { return load.IsCompleted(); }, 600));
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this.
  EXPECT_EQ(heard.rfind("cannot decode audio clip claims", 0), 0u) << heard;
  auto* source = MakeSource(clip);
  source->Play();
  Mix(5);
  // Played a second time to show that a repeat adds no line either.
  source->Play();
  Mix(5);
  // Stops the test here if nothing was logged, since the next line reads the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Texts()[0].rfind("cannot decode audio clip claims", 0), 0u) << log.Texts()[0];
}

// Clips a player or a mod could drop in, each refused with one line before anything is
// decoded or resampled: a 1 Hz WAV once had the game ask for more than 3 GiB.
TEST_F(AudioClipTest, HostileClipsAreRefusedWithOneLineEach) {
  // The reason is a piece of the expected log line. It tells which check refused the clip, not
  // just that one did.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  auto withRate = [](std::vector<std::uint8_t> wav, std::uint32_t rate) {
    // Offset 24 follows the 12-byte RIFF header, the 8-byte chunk header, the format tag (2) and
    // the channel count (2). The value is little-endian: 384000 becomes 00 DC 05 00.
    for (int i = 0; i < 4; ++i) wav[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));  // fmt's sample rate
    return wav;
  };
  // A Sun audio file: libsndfile reads it, the game has no such clips.
  auto SunAu = [] {
    std::vector<std::uint8_t> au = {'.', 's', 'n', 'd'};
    // With the four signature bytes these five big-endian words make a header of 24 bytes, which
    // is why the data offset is 24.
    for (std::uint32_t v : {24u, 800u, 2u, 8000u, 1u})  // data offset, size, 8-bit PCM, rate, channels
      for (int i = 3; i >= 0; --i) au.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    au.resize(24 + 800, 0);
    return au;
  };
  auto withChannels = [](std::vector<std::uint8_t> wav, std::uint16_t channels) {
    // Low byte first: 512 is stored as 00 02, so both bytes have to be written.
    wav[22] = static_cast<std::uint8_t>(channels);  // fmt's channel count
    wav[23] = static_cast<std::uint8_t>(channels >> 8);
    return wav;
  };
  // Claims of 2^36 - 1 frames are refused for what the bytes can hold, while 8000 * 660 frames,
  // 660 s at 8 kHz, are refused for length. The tone under the second claim is much longer, 20 s
  // against 3 s.
  std::vector<Case> cases = {
      {"one hertz ogg", OggWithRate(EncodeTone(Format::Ogg, 8000, 1, 0.05), 1), "outside 8 to 192 kHz"},
      {"too fast ogg", OggWithRate(EncodeTone(Format::Ogg, 8000, 1, 0.05), 384000), "outside 8 to 192 kHz"},
      {"ogg claiming more than it holds", OggClaimingFrames(EncodeTone(Format::Ogg, 48000, 1, 3.0), (1ll << 36) - 1),
       "bytes can hold"},
      {"eleven minutes of ogg", OggClaimingFrames(EncodeTone(Format::Ogg, 8000, 1, 20.0), 8000 * 660),
       "longer than the 600 s"},
      {"another format", SunAu(),
       kDecodesWavAndFlac ? "not a WAV, Ogg or FLAC file" : "not an Ogg Vorbis file"},
  };
  if (kDecodesWavAndFlac) {
    cases.push_back({"one hertz", withRate(EncodeTone(Format::Wav, 8000, 1, 0.01), 1), "outside 8 to 192 kHz"});
    cases.push_back({"too fast", withRate(EncodeTone(Format::Wav, 8000, 1, 0.01), 384000), "outside 8 to 192 kHz"});
    cases.push_back({"claims more than it holds",
                     ClaimingFrames(EncodeTone(Format::Flac, 48000, 1, 0.2), (1ull << 36) - 1), "bytes can hold"});
    cases.push_back({"eleven minutes", ClaimingFrames(EncodeTone(Format::Flac, 8000, 1, 1.0), 8000 * 660),
                     "longer than the 600 s"});
    // Found by fuzzing: 632 bytes whose 512 channels took 20 s and a gigabyte to decode.
    cases.push_back({"512 channels", withChannels(EncodeTone(Format::Wav, 8000, 1, 0.01), 512), "more than the 8"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before the clip, so each count and each largest allocation
    // belongs to one clip and includes the reading of its header.
    LogCapture log;
    Testing::LargestAllocation largest;
    auto clip = AudioClip::FromBytes(c.name, c.bytes);
    if (clip->loadState() != AudioDataLoadState::Failed) {
      clip->LoadAudioData();
      app->RunUntil([&] { return clip->loadState() != AudioDataLoadState::Loading; }, 600);
    }
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
    // Refused before its samples are made room for: nothing near what it claims is asked for.
    if (Testing::LargestAllocation::Counted()) {
      // The limit is 64 KiB. Even the eleven-minute claim, 5280000 frames of 16 bits, would need
      // more than ten million bytes.
      EXPECT_LT(largest.bytes(), 1u << 16);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Texts()[0].find(c.reason), std::string::npos) << log.Texts()[0];
  }
}

TEST_F(AudioClipTest, ResourcesAndBundlesFindClipsAndHonourPreload) {
  Testing::TempDir assets;
  // The file's extension depends on the build, but the lookup below leaves it out, so the same
  // path finds either format.
  WriteFile(assets.path() / "sfx" / (std::string("beep") + Extension(kPlainFormat)), EncodeTone(kPlainFormat, 44100, 1, 0.2));
  WriteFile(assets.path() / "sfx" / "voice.ogg", EncodeTone(Format::Ogg, 44100, 1, 0.3));
  app->resources().AddAssetDirectory(assets.path());

  auto beep = Resources::Load<AudioClip>("sfx/beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_EQ(beep->loadState(), AudioDataLoadState::Unloaded) << "not preloaded unless asked";
  EXPECT_NEAR(Resources::Load<AudioClip>("sfx/voice")->length(), 0.3, 1e-3);
  EXPECT_EQ(Resources::Load<AudioClip>("sfx/nothing"), nullptr);

  Testing::TempDir bundleFolder;
  // Takes FLAC where it can be read, so that the bundle is tried with another format than the
  // loose files.
  const Format inBundle = Decodable(Format::Flac) ? Format::Flac : Format::Ogg;
  WriteFile(bundleFolder.path() / (std::string("v001") + Extension(inBundle)), EncodeTone(inBundle, 48000, 2, 0.4));
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleBuilder::Build(bundleFolder.path(), "voices"));
  ASSERT_NE(bundle, nullptr);
  auto fromBundle = bundle->LoadAsset<AudioClip>("v001");
  ASSERT_NE(fromBundle, nullptr) << "the bundle's manifest types it as AudioClip";
  EXPECT_EQ(fromBundle->channels(), 2);
  ASSERT_TRUE(fromBundle->LoadAudioData());
  ASSERT_TRUE(app->RunUntil([&] { return fromBundle->loadState() == AudioDataLoadState::Loaded; }, 600));
  bundle->Unload();
}

// Does not use the fixture, whose constructor installs the audio with default options; the preload
// rule has to be given at install.
TEST(AudioClipPreload, APreloadedClipArrivesWithItsData) {
  Testing::TempDir assets;
  WriteFile(assets.path() / "music" / "theme.ogg", EncodeTone(Format::Ogg, 44100, 2, 0.5));
  WriteFile(assets.path() / "music" / "other.ogg", EncodeTone(Format::Ogg, 44100, 2, 0.5));
  AppOptions options;
  options.assetDirectories = {assets.path()};
  Testing::TestApp app(options);
  AudioOptions audioOptions;
  // The rule is asked with the resource path, folder included and extension left out.
  audioOptions.preloadAudioData = [](const std::string& name) { return name == "music/theme"; };
  Engine::AudioModule::Install(*app, audioOptions);

  auto theme = Resources::Load<AudioClip>("music/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_TRUE(theme->preloadAudioData());
  // No frame has run since Load, so the samples must already be there when it returns.
  EXPECT_EQ(theme->loadState(), AudioDataLoadState::Loaded);
  ASSERT_NE(theme->data(), nullptr);
  auto other = Resources::Load<AudioClip>("music/other");
  EXPECT_FALSE(other->preloadAudioData());
  EXPECT_EQ(other->loadState(), AudioDataLoadState::Unloaded);
}

}  // namespace
