#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine {

namespace {

// libsndfile reads through these callbacks straight from our bytes, so a bundle entry never
// has to be written to disk first.
sf_count_t VioLength(void* user) { return static_cast<sf_count_t>(static_cast<SoundFile::MemoryFile*>(user)->bytes->size()); }

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<SoundFile::MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : size;
  sf_count_t target = base + offset;
  if (target < 0 || target > size) return -1;
  f->position = target;
  return f->position;
}

sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<SoundFile::MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  sf_count_t n = std::clamp<sf_count_t>(size - f->position, 0, count);
  if (n > 0) std::memcpy(ptr, f->bytes->data() + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}

sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<SoundFile::MemoryFile*>(user)->position; }

}  // namespace

SoundFile::SoundFile(const std::vector<std::uint8_t>& bytes) : file_{&bytes, 0} {
  static SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
  std::memset(&info_, 0, sizeof info_);
  handle_ = sf_open_virtual(&io, SFM_READ, &info_, &file_);
}

SoundFile::SoundFile(const std::filesystem::path& path) {
  std::memset(&info_, 0, sizeof info_);
  handle_ = sf_open(path.c_str(), SFM_READ, &info_);
}

SoundFile::~SoundFile() {
  if (handle_) sf_close(handle_);
}

std::string SoundFile::Error() const { return sf_strerror(handle_); }

namespace {
// The most sample frames one byte of a sound file can hold: FLAC's constant blocks of
// silence (65535 frames in a dozen bytes) come nearest. A header that claims more is lying,
// and believing it would have the decoder reserve memory for what is not there.
constexpr std::int64_t kMaxFramesPerByte = 8192;

}  // namespace

bool CheckAudioInfo(const SF_INFO& info, std::uintmax_t fileBytes, std::string& error) {
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
    error = "no sound in the data";
    return false;
  }
  // libsndfile reads many more formats than the game's (an MP3 decoder among them): what is
  // not one of the game's is not read at all.
  switch (info.format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_OGG:
    case SF_FORMAT_FLAC:
      break;
    default:
      error = "it is not a WAV, Ogg or FLAC file";
      return false;
  }
  if (info.channels > kMaxChannels) {
    // Each frame of a 512-channel header was decoded (as silence, past the end of its few
    // bytes) for the two channels kept: seconds of work and a gigabyte for a 632-byte file.
    error = "its " + std::to_string(info.channels) + " channels are more than the " + std::to_string(kMaxChannels) +
            " a clip may have";
    return false;
  }
  if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate) {
    // A 1 Hz clip resampled to the output rate asks for 48000 times its size.
    error = "its sample rate of " + std::to_string(info.samplerate) + " Hz is outside 8 to 192 kHz";
    return false;
  }
  if (info.frames / kMaxFramesPerByte > static_cast<sf_count_t>(fileBytes)) {
    error = "the header claims " + std::to_string(info.frames) + " frames, more than " +
            std::to_string(fileBytes) + " bytes can hold";
    return false;
  }
  return true;
}

namespace {
std::optional<AudioInfo> InfoOf(const SoundFile& file, std::uintmax_t fileBytes, std::string& error) {
  if (!file.handle()) {
    error = file.Error();
    return std::nullopt;
  }
  const SF_INFO& info = file.info();
  if (!CheckAudioInfo(info, fileBytes, error)) return std::nullopt;
  return AudioInfo{info.channels, info.samplerate, static_cast<std::int64_t>(info.frames)};
}
}  // namespace

std::optional<AudioInfo> ReadAudioInfo(const std::vector<std::uint8_t>& bytes, std::string& error) {
  SoundFile file(bytes);
  return InfoOf(file, bytes.size(), error);
}

std::optional<AudioInfo> ReadAudioInfo(const std::filesystem::path& path, std::string& error) {
  SoundFile file(path);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return InfoOf(file, ec ? 0 : size, error);
}

std::shared_ptr<PcmData> DecodeAudio(const std::vector<std::uint8_t>& bytes, std::string& error) {
  SoundFile file(bytes);
  if (!InfoOf(file, bytes.size(), error)) return nullptr;
  const SF_INFO& info = file.info();
  if (info.frames / info.samplerate > kMaxDecodedSeconds) {
    error = "it lasts " + std::to_string(info.frames / info.samplerate) + " s, longer than the " +
            std::to_string(kMaxDecodedSeconds) + " s a clip decoded whole may; stream it";
    return nullptr;
  }
  const int inChannels = info.channels;
  const int outChannels = std::min(inChannels, 2);
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(info.frames) * outChannels);
  std::vector<float> block(4096 * static_cast<std::size_t>(inChannels));
  for (;;) {
    sf_count_t got = sf_readf_float(file.handle(), block.data(), 4096);
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i)
      for (int c = 0; c < outChannels; ++c) samples.push_back(block[static_cast<std::size_t>(i * inChannels + c)]);
  }
  if (sf_error(file.handle()) != SF_ERR_NO_ERROR) {
    error = file.Error();
    return nullptr;
  }
  std::int64_t frames = static_cast<std::int64_t>(samples.size()) / outChannels;
  if (frames < info.frames) {
    // A truncated file decodes what it holds; a file that yields nothing is broken.
    if (frames == 0 && info.frames > 0) {
      error = "the data ends before its first sample";
      return nullptr;
    }
  }
  return ResampleToOutput(samples.data(), frames, outChannels, info.samplerate, error);
}

std::shared_ptr<PcmData> ResampleToOutput(const float* samples, std::int64_t frames, int channels, int sampleRate,
                                          std::string& error) {
  auto pcm = std::make_shared<PcmData>();
  pcm->channels = channels;
  auto keep = [&](const float* from, std::size_t count) {
    pcm->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) pcm->samples[i] = ToPcm16(from[i]);
    pcm->frames = static_cast<std::int64_t>(count) / channels;
    return pcm;
  };
  if (sampleRate == kAudioOutputRate || frames == 0) return keep(samples, static_cast<std::size_t>(frames * channels));
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), sampleRate, AUDIO_F32SYS,
                                               static_cast<Uint8>(channels), kAudioOutputRate);
  if (!stream) {
    error = std::string("cannot resample: ") + SDL_GetError();
    return nullptr;
  }
  const std::int64_t expected = frames * kAudioOutputRate / sampleRate + 16;
  std::vector<float> out(static_cast<std::size_t>(expected * channels));
  std::size_t written = 0;
  const int frameBytes = static_cast<int>(sizeof(float)) * channels;
  auto drain = [&] {
    for (;;) {
      int available = SDL_AudioStreamAvailable(stream);
      if (available <= 0) break;
      std::size_t room = out.size() - written;
      if (room < static_cast<std::size_t>(available) / sizeof(float))
        out.resize(written + static_cast<std::size_t>(available) / sizeof(float));
      int got = SDL_AudioStreamGet(stream, out.data() + written, available);
      if (got <= 0) break;
      written += static_cast<std::size_t>(got) / sizeof(float);
    }
  };
  bool ok = true;
  const std::int64_t chunk = 16384;
  for (std::int64_t at = 0; at < frames && ok; at += chunk) {
    std::int64_t n = std::min(chunk, frames - at);
    ok = SDL_AudioStreamPut(stream, samples + at * channels, static_cast<int>(n) * frameBytes) == 0;
    drain();
  }
  // SDL's resampler keeps its last few hundred input frames back even when flushed, so
  // push silence through behind the sound and cut the result to its true length.
  if (ok) {
    std::vector<float> silence(static_cast<std::size_t>(4096) * channels, 0.0f);
    ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size() * sizeof(float))) == 0;
  }
  ok = ok && SDL_AudioStreamFlush(stream) == 0;
  drain();
  SDL_FreeAudioStream(stream);
  if (!ok) {
    error = std::string("cannot resample: ") + SDL_GetError();
    return nullptr;
  }
  const auto wanted = static_cast<std::size_t>(
      std::llround(static_cast<double>(frames) * kAudioOutputRate / sampleRate) * channels);
  return keep(out.data(), std::min(written - written % static_cast<std::size_t>(channels), wanted));
}

}  // namespace Engine
