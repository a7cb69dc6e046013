/*
 * Turns WAV, Ogg Vorbis and FLAC data into interleaved 16-bit samples of one or two channels at
 * the output rate; an Emscripten build reads Ogg Vorbis only. SoundFile looks at the first four
 * bytes to pick a Reader, which then delivers float frames block by block from memory or from a
 * file. ReadAudioInfo stops after the header and its plausibility check. DecodeAudio makes the
 * same check before it reserves memory, then reads to the end and passes the floats to
 * ResampleToOutput. Failures come back as an empty result with a reason in the error string.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#ifndef __EMSCRIPTEN__
#include <sndfile.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine {

// The contract shared by both decoders: Read fills `out` with interleaved floats and returns the
// frames delivered, 0 at the end, or -1 with `error` set. It may return fewer frames than asked,
// so callers loop until 0.
class SoundFile::Reader {
 public:
  virtual ~Reader() = default;
  virtual std::int64_t Read(float* out, std::int64_t frames, std::string& error) = 0;
  virtual bool Seek(std::int64_t frame) = 0;
};

namespace {

// Both decoders read through callbacks straight from our bytes, so a bundle entry never has
// to be written to disk first.
struct MemoryFile {
  // Borrowed, not copied: the vector must outlive the reader and the SoundFile above it.
  const std::vector<std::uint8_t>* bytes = nullptr;
  std::int64_t position = 0;

  std::int64_t size() const { return static_cast<std::int64_t>(bytes->size()); }
  // Follows fseek: the end itself is a valid target, anything beyond it is not, and a refused seek
  // leaves the position alone. In 100 bytes, SEEK_END with -10 lands on 90, while SEEK_END with 1
  // returns -1.
  std::int64_t SeekTo(std::int64_t offset, int whence) {
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : size();
    const std::int64_t target = base + offset;
    if (target < 0 || target > size()) return -1;
    position = target;
    return position;
  }
  std::size_t ReadInto(void* out, std::size_t count) {
    // A read across the end is cut short: at position 96 of 100, a request for 10 bytes gives 4,
    // and the next one gives 0.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(size() - position, 0, static_cast<std::int64_t>(count)));
    if (n > 0) std::memcpy(out, bytes->data() + position, n);
    position += static_cast<std::int64_t>(n);
    return n;
  }
};

// The size test comes first, so empty or very short input is never compared.
bool StartsLikeOgg(const std::uint8_t* head, std::size_t size) { return size >= 4 && std::memcmp(head, "OggS", 4) == 0; }

// --- Ogg Vorbis ---------------------------------------------------------------------------

std::size_t MemoryRead(void* out, std::size_t size, std::size_t count, void* user) {
  // Keeps fread's contract, which counts items rather than bytes; the division below needs a size
  // other than zero.
  if (size == 0) return 0;
  return static_cast<MemoryFile*>(user)->ReadInto(out, size * count) / size;
}
int MemorySeek(void* user, ogg_int64_t offset, int whence) {
  return static_cast<MemoryFile*>(user)->SeekTo(offset, whence) < 0 ? -1 : 0;
}
long MemoryTell(void* user) { return static_cast<long>(static_cast<MemoryFile*>(user)->position); }

std::size_t StdioRead(void* out, std::size_t size, std::size_t count, void* user) {
  return std::fread(out, size, count, static_cast<std::FILE*>(user));
}
int StdioSeek(void* user, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(user), static_cast<off_t>(offset), whence);
}
long StdioTell(void* user) { return static_cast<long>(ftello(static_cast<std::FILE*>(user))); }

// Each text reads on after a prefix such as the clip's name and a colon. Codes without a text of
// their own keep their number in the message.
std::string VorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "it is an Ogg file but not Ogg Vorbis";
    case OV_EREAD: return "it cannot be read";
    case OV_EBADHEADER:
    case OV_EVERSION: return "its Vorbis headers are broken";
    case OV_EBADLINK: return "its Ogg stream is broken";
    default: return "its Ogg Vorbis data is broken (" + std::to_string(code) + ")";
  }
}

class VorbisReader final : public SoundFile::Reader {
 public:
  // Over `bytes`, or over `file` (taken over: closed with the reader).
  static std::unique_ptr<VorbisReader> Open(const std::vector<std::uint8_t>* bytes, std::FILE* file, AudioInfo& info,
                                            std::string& error) {
    // The reader takes the file before anything can fail, so every early return below closes it
    // through the destructor.
    std::unique_ptr<VorbisReader> reader(new VorbisReader(file));
    reader->memory_.bytes = bytes;
    // No close callback: ov_clear leaves the file open, and the destructor closes it itself.
    const ov_callbacks callbacks = file ? ov_callbacks{StdioRead, StdioSeek, nullptr, StdioTell}
                                        : ov_callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    // vorbisfile keeps this pointer for later reads. It points into the heap-allocated reader,
    // whose address stays the same when the unique_ptr is moved.
    void* source = file ? static_cast<void*>(file) : static_cast<void*>(&reader->memory_);
    const int opened = ov_open_callbacks(source, &reader->vorbis_, nullptr, 0, callbacks);
    if (opened < 0) {
      error = VorbisError(opened);
      return nullptr;
    }
    // Set only after a successful open, because ov_clear must not run on a stream that failed to
    // open.
    reader->open_ = true;
    const vorbis_info* first = ov_info(&reader->vorbis_, 0);
    // Link -1 asks for the total over all chained streams; a negative result means the length
    // cannot be told.
    const ogg_int64_t frames = ov_pcm_total(&reader->vorbis_, -1);
    if (!first || frames < 0) {
      error = "no sound in the data";
      return nullptr;
    }
    // Chained streams are decoded as one: each must have the first one's layout.
    for (long link = 1; link < ov_streams(&reader->vorbis_); ++link) {
      const vorbis_info* next = ov_info(&reader->vorbis_, static_cast<int>(link));
      // Read interleaves every link with the first one's channel count, so a link with fewer
      // channels would be read past its channel array.
      if (!next || next->channels != first->channels || next->rate != first->rate) {
        error = "its chained streams differ in channels or sample rate";
        return nullptr;
      }
    }
    info.channels = first->channels;
    // The rate is a long, wider than int on some platforms. A rate clamped to 0 is refused later
    // by CheckAudioInfo.
    info.sampleRate = static_cast<int>(std::clamp<long>(first->rate, 0, INT_MAX));
    info.frames = frames;
    reader->channels_ = first->channels;
    return reader;
  }

  ~VorbisReader() override {
    // The decoder goes first, while the file it refers to is still open.
    if (open_) ov_clear(&vorbis_);
    if (file_) std::fclose(file_);
  }

  std::int64_t Read(float* out, std::int64_t frames, std::string& error) override {
    std::int64_t done = 0;
    // ov_read_float hands out only what it has decoded so far, often far less than asked, so the
    // loop goes on until the request is filled or the sound ends. The cap of 4096 also keeps the
    // count within int.
    while (done < frames) {
      float** channels = nullptr;
      int link = 0;
      const long got =
          ov_read_float(&vorbis_, &channels, static_cast<int>(std::min<std::int64_t>(frames - done, 4096)), &link);
      if (got == 0) break;
      if (got == OV_HOLE) continue;  // a gap in the data: what follows still plays
      if (got < 0) {
        error = VorbisError(static_cast<int>(got));
        // Frames decoded before the error are still delivered; -1 is returned only when this call
        // produced none.
        return done > 0 ? done : -1;
      }
      // vorbisfile gives one array per channel, and this weaves them together. In stereo with 100
      // frames done, frame i = 2 of channel 1 goes to (100 + 2) * 2 + 1 = 205.
      for (long i = 0; i < got; ++i)
        for (int c = 0; c < channels_; ++c) out[static_cast<std::size_t>((done + i) * channels_ + c)] = channels[c][i];
      done += got;
    }
    return done;
  }

  bool Seek(std::int64_t frame) override { return ov_pcm_seek(&vorbis_, frame) == 0; }

 private:
  explicit VorbisReader(std::FILE* file) : file_(file) {}

  std::FILE* file_ = nullptr;
  MemoryFile memory_;
  OggVorbis_File vorbis_{};
  bool open_ = false;
  int channels_ = 0;
};

// --- WAV and FLAC, on the desktop ---------------------------------------------------------

#ifndef __EMSCRIPTEN__
sf_count_t VioLength(void* user) { return static_cast<MemoryFile*>(user)->size(); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* user) { return static_cast<MemoryFile*>(user)->SeekTo(offset, whence); }
sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
  // A negative count would become a huge size_t, so it is raised to 0 first.
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->ReadInto(ptr, static_cast<std::size_t>(std::max<sf_count_t>(count, 0))));
}
sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

class SndfileReader final : public SoundFile::Reader {
 public:
  // Over `bytes`, or else the file at `path`.
  static std::unique_ptr<SndfileReader> Open(const std::vector<std::uint8_t>* bytes, const std::filesystem::path* path,
                                             AudioInfo& info, std::string& error) {
    std::unique_ptr<SndfileReader> reader(new SndfileReader());
    static SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO sf{};
    reader->memory_.bytes = bytes;
    reader->handle_ = bytes ? sf_open_virtual(&io, SFM_READ, &sf, &reader->memory_) : sf_open(path->c_str(), SFM_READ, &sf);
    if (!reader->handle_) {
      // There is no handle to ask after a failed open; null asks for the error of the last one.
      error = sf_strerror(nullptr);
      return nullptr;
    }
    // libsndfile reads many more formats than the game's (an MP3 decoder among them): what
    // is not one of the game's is not read at all. Ogg never comes here.
    switch (sf.format & SF_FORMAT_TYPEMASK) {
      // The mask leaves only the container type, so 16-bit and float WAV files match the same
      // case.
      case SF_FORMAT_WAV:
      case SF_FORMAT_WAVEX:
      case SF_FORMAT_RF64:
      case SF_FORMAT_FLAC:
        break;
      default:
        error = "it is not a WAV, Ogg or FLAC file";
        // The handle is already open here; dropping the reader closes it.
        return nullptr;
    }
    info.channels = sf.channels;
    info.sampleRate = sf.samplerate;
    info.frames = sf.frames;
    return reader;
  }

  ~SndfileReader() override {
    if (handle_) sf_close(handle_);
  }

  std::int64_t Read(float* out, std::int64_t frames, std::string& error) override {
    const sf_count_t got = sf_readf_float(handle_, out, frames);
    // Frames in hand are returned before the error state is looked at, so a failure shows only on
    // a call that delivers nothing.
    if (got > 0) return got;
    if (sf_error(handle_) != SF_ERR_NO_ERROR) {
      error = sf_strerror(handle_);
      return -1;
    }
    return 0;
  }

  bool Seek(std::int64_t frame) override { return sf_seek(handle_, frame, SEEK_SET) >= 0; }

 private:
  SndfileReader() = default;
  MemoryFile memory_;
  SNDFILE* handle_ = nullptr;
};
#endif

}  // namespace

// Keeps a pointer to `bytes` through its reader, so the vector must stay alive and unchanged as
// long as this object reads.
SoundFile::SoundFile(const std::vector<std::uint8_t>& bytes) {
  if (StartsLikeOgg(bytes.data(), bytes.size())) {
    Open(VorbisReader::Open(&bytes, nullptr, info_, error_));
  } else {
#ifdef __EMSCRIPTEN__
    error_ = bytes.empty() ? "no sound in the data" : "it is not an Ogg Vorbis file";
#else
    Open(SndfileReader::Open(&bytes, nullptr, info_, error_));
#endif
  }
}

SoundFile::SoundFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error_ = "cannot open " + path.string();
    return;
  }
  std::uint8_t head[4] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  // Rewinds because the four bytes already read belong to the first Ogg page, which vorbisfile
  // must see from its start.
  if (StartsLikeOgg(head, got) && std::fseek(file, 0, SEEK_SET) == 0) {
    // The reader owns the file from here on, even if opening fails, hence the return before the
    // fclose below.
    Open(VorbisReader::Open(nullptr, file, info_, error_));
    return;
  }
  std::fclose(file);
#ifdef __EMSCRIPTEN__
  error_ = "it is not an Ogg Vorbis file";
#else
  Open(SndfileReader::Open(nullptr, &path, info_, error_));
#endif
}

// Defined here because Reader, which it destroys, is a complete type only in this file.
SoundFile::~SoundFile() = default;

void SoundFile::Open(std::unique_ptr<Reader> reader) {
  reader_ = std::move(reader);
  // Without a reader the facts go back to their defaults; error_ keeps the reason.
  if (!reader_) info_ = {};
}

std::int64_t SoundFile::Read(float* out, std::int64_t frames) {
  if (!reader_) return -1;
  return reader_->Read(out, frames, error_);
}

bool SoundFile::Seek(std::int64_t frame) { return reader_ && reader_->Seek(frame); }

namespace {
// The most sample frames one byte of a sound file can hold: FLAC's constant blocks of
// silence (65535 frames in a dozen bytes) come nearest. A header that claims more is lying,
// and believing it would have the decoder reserve memory for what is not there.
constexpr std::int64_t kMaxFramesPerByte = 8192;

}  // namespace

// Judges the header alone, before any sample is decoded. Zero frames pass as an empty sound, while
// the positive rate required here is what later divisions by it rely on.
bool CheckAudioInfo(const AudioInfo& info, std::uintmax_t fileBytes, std::string& error) {
  if (info.channels <= 0 || info.sampleRate <= 0 || info.frames < 0) {
    error = "no sound in the data";
    return false;
  }
  if (info.channels > kMaxChannels) {
    // Each frame of a 512-channel header was decoded (as silence, past the end of its few
    // bytes) for the two channels kept: seconds of work and a gigabyte for a 632-byte file.
    error = "its " + std::to_string(info.channels) + " channels are more than the " + std::to_string(kMaxChannels) +
            " a clip may have";
    return false;
  }
  if (info.sampleRate < kMinSampleRate || info.sampleRate > kMaxSampleRate) {
    // A 1 Hz clip resampled to the output rate asks for 48000 times its size.
    error = "its sample rate of " + std::to_string(info.sampleRate) + " Hz is outside 8 to 192 kHz";
    return false;
  }
  // Dividing the frames avoids the overflow that multiplying the file size could bring. A
  // 1000-byte file may claim up to 8200191 frames; 8200192 / 8192 is 1001 and is refused.
  if (info.frames / kMaxFramesPerByte > static_cast<std::int64_t>(fileBytes)) {
    error = "the header claims " + std::to_string(info.frames) + " frames, more than " +
            std::to_string(fileBytes) + " bytes can hold";
    return false;
  }
  return true;
}

namespace {
std::optional<AudioInfo> InfoOf(const SoundFile& file, std::uintmax_t fileBytes, std::string& error) {
  if (!file.ok()) {
    error = file.error();
    return std::nullopt;
  }
  if (!CheckAudioInfo(file.info(), fileBytes, error)) return std::nullopt;
  return file.info();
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
  // On failure file_size returns the largest uintmax_t, which would turn into -1 in the check.
  // With 0 instead, only headers claiming fewer than 8192 frames pass.
  return InfoOf(file, ec ? 0 : size, error);
}

std::shared_ptr<PcmData> DecodeAudio(const std::vector<std::uint8_t>& bytes, std::string& error) {
  SoundFile file(bytes);
  if (!InfoOf(file, bytes.size(), error)) return nullptr;
  const AudioInfo& info = file.info();
  // Whole seconds, rounded down: 441000 frames at 44100 Hz count as 10.
  if (info.frames / info.sampleRate > kMaxDecodedSeconds) {
    error = "it lasts " + std::to_string(info.frames / info.sampleRate) + " s, longer than the " +
            std::to_string(kMaxDecodedSeconds) + " s a clip decoded whole may; stream it";
    return nullptr;
  }
  const int inChannels = info.channels;
  // Channels past the second are dropped, not mixed in.
  const int outChannels = std::min(inChannels, 2);
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(info.frames) * outChannels);
  // Room for 4096 frames of all source channels, since the reader delivers them all.
  std::vector<float> block(4096 * static_cast<std::size_t>(inChannels));
  for (;;) {
    const std::int64_t got = file.Read(block.data(), 4096);
    if (got < 0) {
      error = file.error();
      return nullptr;
    }
    if (got == 0) break;
    // Frame 10 of a six-channel block starts at index 60, so 60 and 61 are kept and 62 to 65
    // skipped.
    for (std::int64_t i = 0; i < got; ++i)
      for (int c = 0; c < outChannels; ++c) samples.push_back(block[static_cast<std::size_t>(i * inChannels + c)]);
  }
  // Counted from what was decoded, since the header may promise more than the data holds.
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / outChannels;
  // A truncated file decodes what it holds; a file that yields nothing is broken.
  if (frames == 0 && info.frames > 0) {
    error = "the data ends before its first sample";
    return nullptr;
  }
  return ResampleToOutput(samples.data(), frames, outChannels, info.sampleRate, error);
}

// Expects interleaved samples, one or more channels and a positive rate; `frames` counts all
// channels together as one.
std::shared_ptr<PcmData> ResampleToOutput(const float* samples, std::int64_t frames, int channels, int sampleRate,
                                          std::string& error) {
  auto pcm = std::make_shared<PcmData>();
  pcm->channels = channels;
  // `count` is in single floats, not frames: 2000 stereo floats make 1000 frames.
  auto keep = [&](const float* from, std::size_t count) {
    pcm->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) pcm->samples[i] = ToPcm16(from[i]);
    pcm->frames = static_cast<std::int64_t>(count) / channels;
    return pcm;
  };
  // Sound already at the output rate, or empty, needs only the conversion to 16 bits.
  if (sampleRate == kAudioOutputRate || frames == 0) return keep(samples, static_cast<std::size_t>(frames * channels));
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), sampleRate, AUDIO_F32SYS,
                                               static_cast<Uint8>(channels), kAudioOutputRate);
  if (!stream) {
    error = std::string("cannot resample: ") + SDL_GetError();
    return nullptr;
  }
  // A first guess at the size with a little slack; drain enlarges the buffer when more arrives, as
  // the silence pushed through at the end can cause.
  const std::int64_t expected = frames * kAudioOutputRate / sampleRate + 16;
  std::vector<float> out(static_cast<std::size_t>(expected * channels));
  std::size_t written = 0;
  const int frameBytes = static_cast<int>(sizeof(float)) * channels;
  auto drain = [&] {
    for (;;) {
      // SDL counts in bytes, while `written` and the buffer size count floats.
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
  // Feeding in pieces keeps each byte count within int, and draining after each one keeps SDL's
  // own queue short.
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
  // Rounds to whole frames before multiplying by the channels, so the cut never splits a frame.
  // With a 48000 Hz output, 1000 stereo frames at 44100 Hz become 1088 frames, or 2176 floats.
  const auto wanted = static_cast<std::size_t>(
      std::llround(static_cast<double>(frames) * kAudioOutputRate / sampleRate) * channels);
  // Takes the smaller of the two lengths, since SDL may have delivered less than wanted, and drops
  // a trailing partial frame.
  return keep(out.data(), std::min(written - written % static_cast<std::size_t>(channels), wanted));
}

}  // namespace Engine
