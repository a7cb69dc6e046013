#pragma once
// Sounds made in the test itself, and a headless app with the audio installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

namespace AudioTesting {

enum class Format { Wav, Ogg, Flac };
const char* Extension(Format format);

// A sine tone encoded in memory by libsndfile.
std::vector<std::uint8_t> EncodeTone(Format format, int rate, int channels, double seconds, float amplitude = 0.5f,
                                     double hertz = 440.0);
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
