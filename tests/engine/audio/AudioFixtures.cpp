/*
 * Provides the sounds and the running app that the audio tests build on. Tones are computed as
 * floats and encoded by libsndfile through callbacks that write into a byte vector, so encoding
 * needs no file on disk; constant clips skip encoding. The fixture installs audio, loads an empty
 * scene and switches capture on, in that order, and Mix then returns just what a given number of
 * frames produced. Peak reduces that to one level for comparison.
 */
#include "AudioFixtures.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "engine/core/SceneManager.h"

namespace AudioTesting {

const char* Extension(Format format) {
  switch (format) {
    case Format::Wav: return ".wav";
    case Format::Ogg: return ".ogg";
    case Format::Flac: return ".flac";
  }
  return "";
}

namespace {
// An in-memory file for libsndfile: the contents and the current position, which the callbacks
// below share through their void pointer.
struct Sink {
  std::vector<std::uint8_t> bytes;
  sf_count_t at = 0;
};
sf_count_t Length(void* u) { return static_cast<sf_count_t>(static_cast<Sink*>(u)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* u) {
  auto* s = static_cast<Sink*>(u);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->at : static_cast<sf_count_t>(s->bytes.size());
  s->at = base + offset;
  return s->at;
}
sf_count_t Read(void* ptr, sf_count_t count, void* u) {
  auto* s = static_cast<Sink*>(u);
  // A read at or past the end gives 0 bytes, and one that crosses the end is cut short: with 100
  // bytes and position 90, asking for 20 returns 10.
  sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(s->bytes.size()) - s->at, 0, count);
  std::memcpy(ptr, s->bytes.data() + s->at, static_cast<std::size_t>(n));
  s->at += n;
  return n;
}
sf_count_t Write(const void* ptr, sf_count_t count, void* u) {
  auto* s = static_cast<Sink*>(u);
  // Grows only when the write passes the end, since an encoder may seek back to fill in header
  // sizes and must not cut off the data behind them.
  if (s->bytes.size() < static_cast<std::size_t>(s->at + count)) s->bytes.resize(static_cast<std::size_t>(s->at + count));
  std::memcpy(s->bytes.data() + s->at, ptr, static_cast<std::size_t>(count));
  s->at += count;
  return count;
}
sf_count_t Tell(void* u) { return static_cast<Sink*>(u)->at; }
}  // namespace

std::vector<std::uint8_t> EncodeTone(Format format, int rate, int channels, double seconds, float amplitude,
                                     double hertz) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  switch (format) {
    case Format::Wav: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
    case Format::Ogg: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
    case Format::Flac: info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16; break;
  }
  // Has to stay alive until sf_close, as the callbacks write through its address.
  Sink sink;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
  if (!file) throw std::runtime_error(std::string("cannot encode: ") + sf_strerror(nullptr));
  // Rounded, so that a product just below a whole number does not lose a frame.
  auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<std::size_t>(i * channels + c)] =
          amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
  sf_writef_float(file, samples.data(), frames);
  // Closing writes out remaining data and the final header, so the bytes are complete only after
  // this.
  sf_close(file);
  return sink.bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<Engine::AudioClip> ConstantClip(float value, double seconds, int channels) {
  // Made at the output rate so that there is nothing to resample and the constant stays exact.
  auto frames = static_cast<std::size_t>(std::llround(seconds * Engine::kAudioOutputRate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels), value);
  return Engine::AudioClip::Create("constant", samples, channels, Engine::kAudioOutputRate);
}

float Peak(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  // Clamped to what was mixed; an empty range gives 0. Frame n holds samples 2n and 2n+1.
  toFrame = std::min(toFrame, mixed.size() / 2);
  for (std::size_t i = fromFrame * 2; i < toFrame * 2; ++i) peak = std::max(peak, std::abs(mixed[i]));
  return peak;
}

float Peak(const std::vector<float>& mixed) { return Peak(mixed, 0, mixed.size() / 2); }

AudioTest::AudioTest(Engine::AppOptions options) : app(std::move(options)) {
  audio = &Engine::AudioModule::Install(*app);
  scene = &app.LoadEmptyScene();
  audio->StartCapture();
}

Engine::AudioSource* AudioTest::MakeSource(std::shared_ptr<Engine::AudioClip> clip, const std::string& name) {
  auto* source = Engine::GameObject::CreateRoot(*scene, name)->AddComponent<Engine::AudioSource>();
  source->SetClip(std::move(clip));
  return source;
}

std::vector<float> AudioTest::Mix(int frames, double dt) {
  // Throws away what was captured earlier, so that the result covers just the frames run here.
  audio->TakeCapture();
  app->RunFrames(frames, dt);
  return audio->TakeCapture();
}

}  // namespace AudioTesting
