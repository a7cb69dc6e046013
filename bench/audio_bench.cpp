// What mixing costs: 32 sources into 48 kHz stereo, on the audio thread's own path and
// through the whole frame (sources, mixer groups, hand-over, mixing). "core%" is the share
// of one core that keeping up in real time takes; the goal is at most 5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

namespace {

constexpr int kSources = 32;

std::shared_ptr<const Engine::PcmData> Tone(int channels, double hertz) {
  auto pcm = std::make_shared<Engine::PcmData>();
  pcm->channels = channels;
  pcm->frames = Engine::kAudioOutputRate * 2;
  pcm->samples.resize(static_cast<std::size_t>(pcm->frames * channels));
  for (std::size_t i = 0; i < pcm->samples.size(); ++i)
    pcm->samples[i] = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i / channels) /
                                                          Engine::kAudioOutputRate));
  return pcm;
}

// Share of one core in percent: the time the loop took over the audio seconds it made.
class CoreShare {
 public:
  CoreShare() : start_(std::chrono::steady_clock::now()) {}
  double Percent(double audioSecondsPerIteration, const benchmark::State& state) const {
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return 100.0 * took / (audioSecondsPerIteration * static_cast<double>(state.iterations()));
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

void BM_Render32Voices(benchmark::State& state) {
  const int blockFrames = static_cast<int>(state.range(0));
  const bool reverb = state.range(1) != 0;
  std::vector<std::shared_ptr<const Engine::PcmData>> tones;
  auto renderer = std::make_unique<Engine::AudioRenderer>();
  auto commands = std::make_unique<Engine::AudioCommands>();
  for (int i = 0; i < kSources; ++i) {
    tones.push_back(Tone(i % 2 + 1, 220.0 + 30 * i));
    auto& c = commands->voices[i];
    c.pcm = tones.back().get();
    c.instance = static_cast<std::uint64_t>(i + 1);
    c.startFrame = i * 1000;
    c.gain = 0.5f;
    c.send = reverb ? 0.3f : 0.0f;
    c.loop = true;
  }
  commands->count = kSources;
  commands->generation = 1;
  renderer->Publish(*commands);
  std::vector<float> out(static_cast<std::size_t>(blockFrames) * 2);
  int frame = 0;
  CoreShare share;
  for (auto _ : state) {
    // A small gain change every block keeps the ramps in the measurement.
    if (++frame % 8 == 0) {
      for (int i = 0; i < kSources; ++i) commands->voices[i].gain = (frame / 8) % 2 ? 0.4f : 0.5f;
      commands->generation++;
      renderer->Publish(*commands);
    }
    renderer->Render(out.data(), blockFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core%"] = share.Percent(static_cast<double>(blockFrames) / Engine::kAudioOutputRate, state);
}
BENCHMARK(BM_Render32Voices)->Args({512, 0})->Args({512, 1})->Unit(benchmark::kMicrosecond);

void BM_Frame32SourcesHeadless(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  Engine::InstallAudio(*app);
  Engine::Scene& scene = app.LoadEmptyScene();
  auto mixer = Engine::AudioMixer::Create("Sound");
  auto group = mixer->AddGroup("Sound", mixer->masterGroup());
  mixer->ExposeParameter("Volume", group);
  mixer->ExposeParameter("MasterVolume", mixer->masterGroup());
  mixer->SetFloat("Volume", -6.9f);
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  for (int i = 0; i < kSources; ++i) {
    std::vector<float> samples(static_cast<std::size_t>(Engine::kAudioOutputRate) * 2 * (i % 2 + 1));
    for (std::size_t j = 0; j < samples.size(); ++j) samples[j] = 0.1f * std::sin(static_cast<float>(j) * 0.05f);
    clips.push_back(Engine::AudioClip::Create("tone", samples, i % 2 + 1, Engine::kAudioOutputRate));
    auto* source = Engine::GameObject::CreateRoot(scene, "source")->AddComponent<Engine::AudioSource>();
    source->SetClip(clips.back());
    source->SetOutputAudioMixerGroup(group);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
  }
  app->Step(1.0 / 60);
  CoreShare share;
  for (auto _ : state) app->Step(1.0 / 60);
  state.counters["core%"] = share.Percent(1.0 / 60, state);
}
BENCHMARK(BM_Frame32SourcesHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
