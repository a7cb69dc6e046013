#pragma once
// Turns encoded audio into PcmData at the output rate. Ogg Vorbis, the game's own format, is
// read by libvorbisfile everywhere; on the desktop libsndfile reads WAV and FLAC too (a player
// or a mod may drop such clips in). The browser build carries only the Vorbis decoder: every
// sound the page ships is Ogg Vorbis. Works on bytes in memory, so files and bundle entries go
// the same way, and on any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace Engine {

// Whether WAV and FLAC clips can be read here (libsndfile is linked), besides Ogg Vorbis.
inline constexpr bool kDecodesWavAndFlac =
#ifdef __EMSCRIPTEN__
    false;
#else
    true;
#endif

struct AudioInfo {
  int channels = 0;
  int sampleRate = 0;
  std::int64_t frames = 0;  // at sampleRate
};

// An open reader of one encoded sound, over bytes in memory (which must outlive it) or over
// a file. Ogg data goes to the Vorbis decoder, anything else to libsndfile where it is linked.
class SoundFile {
 public:
  explicit SoundFile(const std::vector<std::uint8_t>& bytes);
  explicit SoundFile(const std::filesystem::path& path);
  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  // Open, with a header in one of the game's formats (not yet checked against the bounds below).
  bool ok() const { return reader_ != nullptr; }
  const AudioInfo& info() const { return info_; }
  // Why it is not open, or why the last read failed.
  const std::string& error() const { return error_; }

  // Up to `frames` frames of interleaved samples (info().channels each) from where it stands:
  // how many it read, 0 at the end, -1 when the data is broken there (error() tells why).
  std::int64_t Read(float* out, std::int64_t frames);
  // To the frame (at info().sampleRate); false when it cannot go there.
  bool Seek(std::int64_t frame);

  class Reader;

 private:
  void Open(std::unique_ptr<Reader> reader);

  std::unique_ptr<Reader> reader_;
  AudioInfo info_;
  std::string error_;
};

// What a clip may be: one to eight channels, a sample rate of 8 to 192 kHz, a header that
// claims no more frames than its bytes can hold, and (decoded whole) no longer than ten
// minutes. Outside these, reading or decoding fails with the reason.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 192000;
// 7.1 has eight.
inline constexpr int kMaxChannels = 8;
inline constexpr std::int64_t kMaxDecodedSeconds = 600;
// The checks a header must pass, for the whole decode and the stream alike.
bool CheckAudioInfo(const AudioInfo& info, std::uintmax_t fileBytes, std::string& error);

// The header only; none (and the reason in error) when it cannot be read or fails the checks.
std::optional<AudioInfo> ReadAudioInfo(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<AudioInfo> ReadAudioInfo(const std::filesystem::path& path, std::string& error);

// All samples, resampled to the output rate, reduced to at most two channels and kept as
// 16-bit; none (and the reason in error) when the data is not a sound that can be decoded.
std::shared_ptr<PcmData> DecodeAudio(const std::vector<std::uint8_t>& bytes, std::string& error);

// Converts interleaved samples from one rate to the output rate (one or two channels).
std::shared_ptr<PcmData> ResampleToOutput(const float* samples, std::int64_t frames, int channels, int sampleRate,
                                          std::string& error);

}  // namespace Engine
