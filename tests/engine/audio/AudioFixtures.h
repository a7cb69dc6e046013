#pragma once
// Sounds made in the test itself, and a headless app with the audio installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

namespace AudioTesting {

enum class Format { Wav, Ogg, Flac };
const char* Extension(Format format);
// Whether this build reads the format: Ogg Vorbis everywhere, WAV and FLAC on the desktop.
bool Decodable(Format format);
// For a test that needs a clip of any kind: lossless where this build reads it, else Ogg.
inline constexpr Format kPlainFormat = Engine::kDecodesWavAndFlac ? Format::Wav : Format::Ogg;
// The formats this build reads, each.
std::vector<Format> DecodableFormats();

// A sine tone encoded in memory: Ogg Vorbis by libvorbisenc, WAV and FLAC by libsndfile (the
// desktop only; elsewhere they throw).
std::vector<std::uint8_t> EncodeTone(Format format, int rate, int channels, double seconds, float amplitude = 0.5f,
                                     double hertz = 440.0);
// An Ogg Vorbis file whose header says another sample rate, or whose last page claims that
// the stream holds `frames` frames (each page's checksum made right again, so the reader
// believes it). The claim needs more than one page of sound: a stream of one page is read as
// starting where its claim puts it.
std::vector<std::uint8_t> OggWithRate(std::vector<std::uint8_t> ogg, std::uint32_t rate);
std::vector<std::uint8_t> OggClaimingFrames(std::vector<std::uint8_t> ogg, std::int64_t frames);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A clip of one constant value (easy to read a gain from), made in code at 48 kHz.
std::shared_ptr<Engine::AudioClip> ConstantClip(float value, double seconds, int channels = 1);

// Peak of |sample| over interleaved stereo frames [from, to).
float Peak(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame);
float Peak(const std::vector<float>& mixed);

class AudioTest : public ::testing::Test {
 protected:
  explicit AudioTest(Engine::AppOptions options = {});
  Engine::AudioSource* MakeSource(std::shared_ptr<Engine::AudioClip> clip, const std::string& name = "source");
  // Runs frames of 1/60 s (or dt) and returns what was mixed meanwhile.
  std::vector<float> Mix(int frames, double dt = 1.0 / 60.0);

  Testing::TestApp app;
  Engine::AudioModule* audio = nullptr;
  Engine::Scene* scene = nullptr;
};

}  // namespace AudioTesting
