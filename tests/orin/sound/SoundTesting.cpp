/*
 * Builds test sounds in memory, runs an app with audio installed and measures the mix. ConstantWav
 * and WriteWav lay out the same 44-byte PCM header through the two byte helpers. The fixture's
 * constructor fills the audio and scene pointers that Mix and Root rely on. Mix returns
 * interleaved stereo, the layout that WriteWav and Peak take, so a capture can be saved or
 * measured as it is.
 */
#include "SoundTesting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "orin/sound/MixerManager.h"
#include "support/OggVorbis.h"

namespace SoundTesting {

namespace {
// WAV numbers are little-endian; shifting gives that order on every host. 96036 goes out as the
// bytes 24 77 01 00 in hexadecimal.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

std::vector<std::uint8_t> ConstantWav(float level, double seconds, int channels, int rate) {
  const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 36 is the rest of the 44-byte header. One
  // second of mono at 48000 has 96000 data bytes and a size of 96036.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  // The level must lie within -1 to 1 to fit 16 bits; 0.5 becomes 16384.
  const auto sample = static_cast<std::int16_t>(std::lround(level * 32767));
  for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i)
    Put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

std::shared_ptr<Engine::AudioClip> WavClip(const std::string& name, float level, double seconds) {
  return Engine::AudioClip::FromBytes(name, ConstantWav(level, seconds));
}

SoundTest::SoundTest() {
  audio = &Engine::AudioModule::Install(*app);
  scene = &app.LoadEmptyScene();
  app->resources().Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
}


std::vector<float> SoundTest::Mix(int frames) {
  // Capture starts just before the frames run, so sound from earlier frames stays out of the
  // result.
  audio->StartCapture();
  app->RunFrames(frames);
  return audio->TakeCapture();
}

Engine::GameObject* SoundTest::Root(const std::string& name) { return Engine::GameObject::CreateRoot(*scene, name); }

std::vector<std::uint8_t> ChordOgg(double seconds) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::size_t>(std::llround(seconds * kRate));
  // A major chord whose every partial fits the loop a whole number of times.
  const double hertz[] = {220, 277.2, 329.6};
  std::vector<float> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kRate, left = 0, right = 0;
    for (int k = 0; k < 3; ++k) {
      // Rounds to whole periods: over 2 seconds, 277.2 Hz makes 554.4 periods, so 554 are used, at
      // 277 Hz.
      double f = std::round(hertz[k] * seconds) / seconds;
      left += 0.2 * std::sin(2 * std::numbers::pi * f * t);
      // The phase shift of k radians makes the two channels differ. Three partials of 0.2 reach
      // 0.6 at most, so nothing clips.
      right += 0.2 * std::sin(2 * std::numbers::pi * f * t + k);
    }
    samples[2 * i] = static_cast<float>(left);
    samples[2 * i + 1] = static_cast<float>(right);
  }
  return Testing::EncodeOggVorbis(samples, 2, kRate);
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& stereo) {
  // The vector counts single samples, not frames, so two bytes each already covers both channels.
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 2);
  Put32(out, 48000);
  Put32(out, 48000 * 4);
  Put16(out, 4);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  // Clamping first keeps a mix louder than full scale from wrapping round to the opposite sign.
  for (float s : stereo)
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

float Peak(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  // Limiting the end before doubling it keeps the default SIZE_MAX from overflowing. A start at or
  // past the end gives 0.
  toFrame = std::min(toFrame, mixed.size() / 2);
  for (std::size_t i = fromFrame * 2; i < toFrame * 2; ++i) peak = std::max(peak, std::abs(mixed[i]));
  return peak;
}

}  // namespace SoundTesting
