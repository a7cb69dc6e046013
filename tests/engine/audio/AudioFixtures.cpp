/*
 * Makes the sounds the audio tests feed to the engine, and the app that records what was mixed
 * from them. EncodeTone computes a sine and passes it to the Ogg encoder or to libsndfile, which
 * writes into memory through the Sink callbacks; the Emscripten build leaves libsndfile out.
 * OggWithRate and OggClaimingFrames change finished Ogg bytes through RewritePages, which walks
 * the pages and renews their checksums. AudioTest installs the audio and starts a capture in its
 * constructor, and Mix depends on that capture running.
 */
#include "AudioFixtures.h"

#include <ogg/ogg.h>
#ifndef __EMSCRIPTEN__
#include <sndfile.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "support/OggVorbis.h"

namespace AudioTesting {

const char* Extension(Format format) {
  switch (format) {
    case Format::Wav: return ".wav";
    case Format::Ogg: return ".ogg";
    case Format::Flac: return ".flac";
  }
  return "";
}

bool Decodable(Format format) { return format == Format::Ogg || Engine::kDecodesWavAndFlac; }

std::vector<Format> DecodableFormats() {
  std::vector<Format> formats;
  for (Format f : {Format::Wav, Format::Ogg, Format::Flac})
    if (Decodable(f)) formats.push_back(f);
  return formats;
}

#ifndef __EMSCRIPTEN__
namespace {
// A file in memory for libsndfile. The callbacks below receive it as their user pointer and share
// the one position, as reads and writes of a real file do.
struct Sink {
  std::vector<std::uint8_t> bytes;
  sf_count_t at = 0;
};
sf_count_t Length(void* u) { return static_cast<sf_count_t>(static_cast<Sink*>(u)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* u) {
  auto* s = static_cast<Sink*>(u);
  // Whatever is neither SEEK_SET nor SEEK_CUR counts from the end.
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->at : static_cast<sf_count_t>(s->bytes.size());
  s->at = base + offset;
  return s->at;
}
sf_count_t Read(void* ptr, sf_count_t count, void* u) {
  auto* s = static_cast<Sink*>(u);
  // Cuts the count to what is left, so a read at or past the end returns 0 bytes.
  sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(s->bytes.size()) - s->at, 0, count);
  std::memcpy(ptr, s->bytes.data() + s->at, static_cast<std::size_t>(n));
  s->at += n;
  return n;
}
sf_count_t Write(const void* ptr, sf_count_t count, void* u) {
  auto* s = static_cast<Sink*>(u);
  // Grows only when the write passes the end: 20 bytes at position 90 of 100 make it 110. A write
  // after seeking back, as when header sizes are filled in, replaces bytes in place.
  if (s->bytes.size() < static_cast<std::size_t>(s->at + count)) s->bytes.resize(static_cast<std::size_t>(s->at + count));
  std::memcpy(s->bytes.data() + s->at, ptr, static_cast<std::size_t>(count));
  s->at += count;
  return count;
}
sf_count_t Tell(void* u) { return static_cast<Sink*>(u)->at; }

std::vector<std::uint8_t> EncodeWithSndfile(int format, int rate, int channels, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  Sink sink;
  // The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
  // There is no handle to ask after a failed open; with null, sf_strerror tells the error of the
  // last open.
  if (!file) throw std::runtime_error(std::string("cannot encode: ") + sf_strerror(nullptr));
  // Counts frames, not samples, hence the division by the channels.
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
  // Closing writes what is buffered and completes the header, so the bytes may be taken only
  // afterwards.
  sf_close(file);
  return sink.bytes;
}
}  // namespace
#endif

std::vector<std::uint8_t> EncodeTone(Format format, int rate, int channels, double seconds, float amplitude,
                                     double hertz) {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
  switch (format) {
    case Format::Ogg: return Testing::EncodeOggVorbis(samples, channels, rate);
#ifndef __EMSCRIPTEN__
    case Format::Wav: return EncodeWithSndfile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, samples);
    case Format::Flac: return EncodeWithSndfile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, rate, channels, samples);
#else
    case Format::Wav:
    case Format::Flac: break;
#endif
  }
  // Reached for WAV and FLAC where libsndfile is not built in.
  throw std::runtime_error(std::string("no ") + Extension(format) + " encoder in this build");
}

namespace {
// Calls patch(page, headerBytes) on each page of an Ogg file, then sets its checksum again.
template <typename Patch>
std::vector<std::uint8_t> RewritePages(std::vector<std::uint8_t> ogg, Patch patch) {
  std::size_t at = 0;
  // 27 bytes is the fixed part of a page header; with less than that left there is no further
  // page.
  while (at + 27 <= ogg.size()) {
    if (std::memcmp(ogg.data() + at, "OggS", 4) != 0) throw std::runtime_error("not an Ogg page");
    // Byte 26 counts the segments, and one size byte for each follows. Their sum is the body: a
    // page with a single 30-byte segment has a header of 28 bytes, and the next page starts 58
    // bytes on.
    const std::size_t segments = ogg[at + 26];
    const std::size_t headerBytes = 27 + segments;
    std::size_t bodyBytes = 0;
    for (std::size_t i = 0; i < segments; ++i) bodyBytes += ogg[at + 27 + i];
    const bool last = at + headerBytes + bodyBytes >= ogg.size();
    // Runs before the checksum is set, so the checksum covers the change. The sizes are already
    // worked out, so a patch must leave the segment table alone.
    patch(ogg.data() + at, headerBytes, last);
    // Points into the buffer instead of copying, so setting the checksum writes straight into the
    // result.
    ogg_page page{ogg.data() + at, static_cast<long>(headerBytes), ogg.data() + at + headerBytes, static_cast<long>(bodyBytes)};
    ogg_page_checksum_set(&page);
    at += headerBytes + bodyBytes;
  }
  return ogg;
}
}  // namespace

std::vector<std::uint8_t> OggWithRate(std::vector<std::uint8_t> ogg, std::uint32_t rate) {
  bool first = true;
  return RewritePages(std::move(ogg), [&](std::uint8_t* page, std::size_t headerBytes, bool) {
    // The rate stands only in the identification header, which has the first page to itself.
    if (!first) return;
    first = false;
    // The identification header: packet type and "vorbis" (7 bytes), version (4), channels (1),
    // then the rate, little-endian.
    for (int i = 0; i < 4; ++i) page[headerBytes + 12 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rate >> (8 * i));
  });
}

std::vector<std::uint8_t> OggClaimingFrames(std::vector<std::uint8_t> ogg, std::int64_t frames) {
  int sounding = 0;
  return RewritePages(std::move(ogg), [&](std::uint8_t* page, std::size_t, bool last) {
    std::int64_t granule = 0;
    // Little-endian, so it is read from byte 13 down to byte 6.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | page[6 + i];
    // Header pages carry position 0, and a page on which no packet ends carries -1; neither counts
    // as sound.
    if (granule > 0) ++sounding;
    if (!last) return;
    // Thrown here, so that a tone too short for the claim shows up as a mistake in the test's
    // input.
    if (sounding < 2) throw std::runtime_error("the claim needs a clip of more than one page of sound");
    // The granule position (bytes 6 to 13): the frames decoded by the end of this page.
    for (int i = 0; i < 8; ++i) page[6 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(frames) >> (8 * i));
  });
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<Engine::AudioClip> ConstantClip(float value, double seconds, int channels) {
  // Made at the output rate, so no resampling can alter the constant value.
  auto frames = static_cast<std::size_t>(std::llround(seconds * Engine::kAudioOutputRate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels), value);
  return Engine::AudioClip::Create("constant", samples, channels, Engine::kAudioOutputRate);
}

float Peak(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  // Mixes are stereo, so half the size is the number of frames. An end past the mix is cut back,
  // and an empty range gives 0.
  toFrame = std::min(toFrame, mixed.size() / 2);
  for (std::size_t i = fromFrame * 2; i < toFrame * 2; ++i) peak = std::max(peak, std::abs(mixed[i]));
  return peak;
}

float Peak(const std::vector<float>& mixed) { return Peak(mixed, 0, mixed.size() / 2); }

AudioTest::AudioTest(Engine::AppOptions options) : app(std::move(options)) {
  audio = &Engine::AudioModule::Install(*app);
  scene = &app.LoadEmptyScene();
  // The capture stays on for the life of the fixture; Mix only empties it.
  audio->StartCapture();
}

Engine::AudioSource* AudioTest::MakeSource(std::shared_ptr<Engine::AudioClip> clip, const std::string& name) {
  auto* source = Engine::GameObject::CreateRoot(*scene, name)->AddComponent<Engine::AudioSource>();
  source->SetClip(std::move(clip));
  return source;
}

std::vector<float> AudioTest::Mix(int frames, double dt) {
  // Throws away what earlier frames left in the capture, so the result holds only the frames run
  // here.
  audio->TakeCapture();
  app->RunFrames(frames, dt);
  return audio->TakeCapture();
}

}  // namespace AudioTesting
