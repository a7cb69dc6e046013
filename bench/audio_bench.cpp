// What mixing costs: 32 sources into 48 kHz stereo, on the audio thread's own path and
// through the whole frame (sources, mixer groups, hand-over, mixing). "core%" is the share
// of one core that keeping up in real time takes; the goal is at most 5, and at most 2 with
// a streamed piece of music on top (its decoding included).
//
// And what streaming saves: "rssGrowthMB" is how much the process's resident memory grows
// while a 90 s piece plays through once (goal: at most 8).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "support/OggVorbis.h"
#include "support/TestApp.h"

namespace {

// Times audio work at several depths, then weighs the memory that streaming needs. The first
// benchmark feeds the renderer directly with hand-made commands, while the others step a whole app
// in frames of 1/60 s. The three that report a core share do their set-up first, create a
// CoreShare right before the loop and ask it for the percentage right after. The two with music
// synthesise an Ogg file into a temporary directory and stream it from there, and the last one
// samples resident memory between steps.
constexpr int kSources = 32;

// Two seconds of interleaved sine, with the same value in each channel of a frame. A whole number
// of hertz gives whole cycles over the two seconds, so a looping voice has no jump at the seam:
// 250 Hz makes exactly 500 cycles.
std::shared_ptr<const Engine::PcmData> Tone(int channels, double hertz) {
  auto pcm = std::make_shared<Engine::PcmData>();
  pcm->channels = channels;
  pcm->frames = Engine::kAudioOutputRate * 2;
  pcm->samples.resize(static_cast<std::size_t>(pcm->frames * channels));
  // The integer division i / channels turns a sample index into its frame: in stereo, samples 6
  // and 7 both belong to frame 3.
  for (std::size_t i = 0; i < pcm->samples.size(); ++i)
    pcm->samples[i] = Engine::ToPcm16(0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz *
                                                                          static_cast<double>(i / channels) /
                                                                          Engine::kAudioOutputRate)));
  return pcm;
}

// Share of one core in percent: the time the loop took over the audio seconds it made.
class CoreShare {
 public:
  CoreShare() : start_(std::chrono::steady_clock::now()) {}
  // Wall time is read at the call, so everything since construction counts. A block of 512 frames
  // at 48 kHz holds 10.67 ms of audio, and spending 0.1 ms on each gives about 0.94. The loop must
  // have run, because the iteration count is part of the divisor.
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
  // The commands hold raw pointers to these tones. The vector keeps the samples alive and, being
  // declared first, is destroyed after the renderer.
  std::vector<std::shared_ptr<const Engine::PcmData>> tones;
  auto renderer = std::make_unique<Engine::AudioRenderer>();
  auto commands = std::make_unique<Engine::AudioCommands>();
  for (int i = 0; i < kSources; ++i) {
    tones.push_back(Tone(i % 2 + 1, 220.0 + 30 * i));
    auto& c = commands->voices[i];
    c.pcm = tones.back().get();
    c.instance = static_cast<std::uint64_t>(i + 1);
    // Staggers the voices so they read different places; the last begins at frame 31000, still
    // inside its two-second tone.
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
      // Block 8 takes all gains to 0.4, block 16 back to 0.5, and so on. They start at 0.5, so
      // each new publish carries a real change.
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
  Engine::AudioModule::Install(*app);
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
  // One step ahead of the clock keeps first-frame work out of the average.
  app->Step(1.0 / 60);
  CoreShare share;
  for (auto _ : state) app->Step(1.0 / 60);
  state.counters["core%"] = share.Percent(1.0 / 60, state);
}
BENCHMARK(BM_Frame32SourcesHeadless)->Unit(benchmark::kMicrosecond);

// A piece like the game's: stereo Ogg Vorbis at 44.1 kHz (so it is resampled too), a chord
// progression with a moving line over it.
std::filesystem::path WritePiece(const std::filesystem::path& dir, double seconds) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Steps 0 to 3 rise by five semitones each, giving about 110, 146.8, 196 and 261.6 Hz for two
    // seconds apiece, then start over.
    const double root = 110.0 * std::pow(2.0, (static_cast<int>(t / 2) % 4) * 5 / 12.0);
    // Begins two octaves above the root and climbs a semitone every quarter second. Its eight
    // steps fill two seconds, so it restarts just as the root changes.
    const double line = root * 4 * std::pow(2.0, (static_cast<int>(t * 4) % 8) / 12.0);
    // The three amplitudes add up to 0.33 at most, well inside the range of -1 to 1.
    const double v = 0.15 * std::sin(2 * std::numbers::pi * root * t) + 0.1 * std::sin(2 * std::numbers::pi * root * 1.5 * t) +
                     0.08 * std::sin(2 * std::numbers::pi * line * t);
    samples[2 * i] = static_cast<float>(v);
    samples[2 * i + 1] = static_cast<float>(0.9 * v);
  }
  const auto bytes = Testing::EncodeOggVorbis(samples, 2, kRate);
  auto path = dir / "piece.ogg";
  // The temporary stream is closed at the end of this statement, so its buffer is flushed before a
  // caller opens the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Linux gives these figures in pages, total size first and resident size second, so the first is
// read only to get past it. With 4096-byte pages, 2560 resident pages come to 10 MB. If the file
// cannot be opened, the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_Frame32SourcesAndStreamedMusic(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  // Declared before the app and the clip, so it is destroyed after both and outlives the streaming
  // from its file.
  Testing::TempDir dir;
  auto path = WritePiece(dir.path(), 30);
  Testing::TestApp app;
  Engine::AudioModule::Install(*app);
  Engine::Scene& scene = app.LoadEmptyScene();
  auto mixer = Engine::AudioMixer::Create("Sound");
  auto group = mixer->AddGroup("Sound", mixer->masterGroup());
  mixer->ExposeParameter("Volume", group);
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  for (int i = 0; i < kSources; ++i) {
    std::vector<float> samples(static_cast<std::size_t>(Engine::kAudioOutputRate) * (i % 2 + 1));
    for (std::size_t j = 0; j < samples.size(); ++j) samples[j] = 0.05f * std::sin(static_cast<float>(j) * 0.05f);
    clips.push_back(Engine::AudioClip::Create("effect", samples, i % 2 + 1, Engine::kAudioOutputRate));
    auto* source = Engine::GameObject::CreateRoot(scene, "effect")->AddComponent<Engine::AudioSource>();
    source->SetClip(clips.back());
    source->SetOutputAudioMixerGroup(group);
    source->SetLoop(true);
    source->Play();
  }
  auto music = Engine::AudioClip::FromFile(path, "piece", false, Engine::AudioClipLoadType::Streaming);
  auto* musicSource = Engine::GameObject::CreateRoot(scene, "music")->AddComponent<Engine::AudioSource>();
  musicSource->SetClip(music);
  musicSource->SetLoop(true);
  musicSource->Play();
  // Timing starts only once the 32 effects and the music all count as voices; otherwise early
  // frames would be measured without the music.
  app->RunUntil([&] { return Engine::AudioModule::Current()->voiceCount() == kSources + 1; });
  CoreShare share;
  for (auto _ : state) app->Step(1.0 / 60);
  state.counters["core%"] = share.Percent(1.0 / 60, state);
}
BENCHMARK(BM_Frame32SourcesAndStreamedMusic)->Unit(benchmark::kMicrosecond);

void BM_StreamedMusicPlaysThroughOnce(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TempDir dir;
  auto path = WritePiece(dir.path(), 90);
  for (auto _ : state) {
    Testing::TestApp app;
    Engine::AudioModule::Install(*app);
    Engine::Scene& scene = app.LoadEmptyScene();
    auto music = Engine::AudioClip::FromFile(path, "piece", false, Engine::AudioClipLoadType::Streaming);
    auto* source = Engine::GameObject::CreateRoot(scene, "music")->AddComponent<Engine::AudioSource>();
    source->SetClip(music);
    app->Step(1.0 / 60);
    // The baseline comes before the clip's data is requested, so the growth includes what loading
    // takes.
    const double before = ResidentMegabytes();
    double peak = before;
    music->LoadAudioData();  // what the music manager does before the previous piece's fade
    app->RunUntil([&] { return music->loadState() == Engine::AudioDataLoadState::Loaded; });
    source->Play();
    const double start = app->clock().realtimeSinceStartup();
    // The source does not loop, so it stops by itself after about 90 s. The cap of 6000 frames, or
    // 100 s, ends the run if it does not.
    for (int frame = 0; frame < 60 * 100 && source->isPlaying(); ++frame) {
      app->Step(1.0 / 60);
      // Samples once per 60 steps; the reading after the loop covers the remainder.
      if (frame % 60 == 0) peak = std::max(peak, ResidentMegabytes());
    }
    peak = std::max(peak, ResidentMegabytes());
    state.counters["rssGrowthMB"] = peak - before;
    state.counters["playedSeconds"] = app->clock().realtimeSinceStartup() - start;
  }
}
// A single pass, because memory the process kept from an earlier one would already sit in the next
// baseline and hide growth.
BENCHMARK(BM_StreamedMusicPlaysThroughOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
