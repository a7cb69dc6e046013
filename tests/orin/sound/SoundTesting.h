#pragma once
// A headless app with the audio and the game's mixers, and clips made in the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

namespace SoundTesting {

// A 16-bit WAV of a constant level (easy to read gains from the mix).
std::vector<std::uint8_t> ConstantWav(float level, double seconds, int channels = 1, int rate = 48000);
// A clip that decodes its data on demand and can let it go again (unlike clips made in code).
std::shared_ptr<Engine::AudioClip> WavClip(const std::string& name, float level, double seconds);

class SoundTest : public ::testing::Test {
 protected:
  SoundTest();
  // Frames of 1/60 s; returns what was mixed meanwhile (interleaved stereo).
  std::vector<float> Mix(int frames);
  Engine::GameObject* Root(const std::string& name);

  Testing::TestApp app;
  Engine::AudioModule* audio = nullptr;
  Engine::Scene* scene = nullptr;
};

// A piece that loops smoothly: a chord of whole periods over `seconds`, encoded as Ogg Vorbis
// at 44.1 kHz (so it is resampled as it streams, like the game's music).
std::vector<std::uint8_t> ChordOgg(double seconds);
// Interleaved stereo at 48 kHz as a 16-bit WAV file.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& stereo);

float Peak(const std::vector<float>& mixed, std::size_t fromFrame = 0, std::size_t toFrame = SIZE_MAX);

}  // namespace SoundTesting
