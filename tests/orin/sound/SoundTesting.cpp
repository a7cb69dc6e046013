#include "SoundTesting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Resources.h"
#include "orin/sound/MixerManager.h"

namespace SoundTesting {

namespace {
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
  const auto sample = static_cast<std::int16_t>(std::lround(level * 32767));
  for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i)
    Put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

std::shared_ptr<Engine::AudioClip> WavClip(const std::string& name, float level, double seconds) {
  return Engine::AudioClip::FromBytes(name, ConstantWav(level, seconds));
}

SoundTest::SoundTest() {
  audio = Engine::InstallAudio(*app);
  scene = &app.LoadEmptyScene();
  app->resources().Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
  Orin::MixerManager::ResetInstance();
}

SoundTest::~SoundTest() { Orin::MixerManager::ResetInstance(); }

std::vector<float> SoundTest::Mix(int frames) {
  audio->StartCapture();
  app->RunFrames(frames);
  return audio->TakeCapture();
}

Engine::GameObject* SoundTest::Root(const std::string& name) { return Engine::GameObject::CreateRoot(*scene, name); }

float Peak(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  toFrame = std::min(toFrame, mixed.size() / 2);
  for (std::size_t i = fromFrame * 2; i < toFrame * 2; ++i) peak = std::max(peak, std::abs(mixed[i]));
  return peak;
}

}  // namespace SoundTesting
