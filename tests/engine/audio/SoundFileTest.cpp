// The reader under the clips and streams: Ogg Vorbis through libvorbisfile everywhere (the
// browser build's only decoder), WAV and FLAC through libsndfile on the desktop.
#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <sndfile.h>
#endif

#include <cmath>

#include "AudioFixtures.h"
#include "engine/audio/AudioDecoder.h"
#include "support/TestApp.h"

using namespace Engine;
using namespace AudioTesting;

namespace {

// A jump (a loop point, a seek) lands on exactly the frame asked for: reading on from there
// gives the very samples a decode from the start gives at that frame.
TEST(SoundFileTest, ASeekLandsOnTheExactFrame) {
  for (Format format : DecodableFormats()) {
    SCOPED_TRACE(Extension(format));
    const auto bytes = EncodeTone(format, 44100, 2, 2.0, 0.5f, 330);
    SoundFile file(bytes);
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_EQ(file.info().channels, 2);
    ASSERT_EQ(file.info().sampleRate, 44100);
    ASSERT_EQ(file.info().frames, 88200);
    std::vector<float> whole(88200 * 2 + 64);
    ASSERT_EQ(file.Read(whole.data(), 88200 + 32), 88200) << "all of it, then the end";
    std::vector<float> past(16 * 2);
    EXPECT_EQ(file.Read(past.data(), 16), 0);
    for (std::int64_t frame : {0, 1, 1000, 44100, 65537, 88200 - 64}) {
      SCOPED_TRACE(frame);
      ASSERT_TRUE(file.Seek(frame));
      std::vector<float> got(64 * 2);
      ASSERT_EQ(file.Read(got.data(), 64), 64);
      for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], whole[static_cast<std::size_t>(frame) * 2 + i]) << "sample " << i;
    }
  }
}

#ifndef __EMSCRIPTEN__
// The desktop once read Ogg Vorbis through libsndfile, as it still reads WAV and FLAC: the
// game's music and voices decode to the same samples through libvorbisfile.
TEST(SoundFileTest, OggDecodesToTheSamplesLibsndfileGave) {
  Testing::TempDir dir;
  const auto path = dir.path() / "chord.ogg";
  WriteFile(path, EncodeTone(Format::Ogg, 44100, 2, 1.5, 0.7f, 523.25));

  SoundFile ours(path);
  ASSERT_TRUE(ours.ok()) << ours.error();
  std::vector<float> mine(static_cast<std::size_t>(ours.info().frames + 64) * 2);
  const std::int64_t got = ours.Read(mine.data(), ours.info().frames + 64);

  SF_INFO info{};
  SNDFILE* theirs = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(info.frames, ours.info().frames);
  EXPECT_EQ(info.channels, ours.info().channels);
  EXPECT_EQ(info.samplerate, ours.info().sampleRate);
  std::vector<float> reference(static_cast<std::size_t>(info.frames + 64) * 2);
  const sf_count_t expected = sf_readf_float(theirs, reference.data(), info.frames + 64);
  sf_close(theirs);

  ASSERT_EQ(got, expected);
  ASSERT_EQ(got, 66150);
  int largest = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(got) * 2; ++i)
    largest = std::max(largest, std::abs(ToPcm16(mine[i]) - ToPcm16(reference[i])));
  EXPECT_LE(largest, 1) << "the same 16-bit samples, within rounding";
}
#endif

}  // namespace
