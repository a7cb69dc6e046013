#pragma once
// Turns encoded audio (WAV, Ogg Vorbis, FLAC: whatever libsndfile reads) into PcmData at the
// output rate. Works on bytes in memory, so files and bundle entries go the same way, and
// on any thread.
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace Engine {

// An open libsndfile reader over bytes in memory (which must outlive it) or over a file.
class SoundFile {
 public:
  explicit SoundFile(const std::vector<std::uint8_t>& bytes);
  explicit SoundFile(const std::filesystem::path& path);
  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  SNDFILE* handle() const { return handle_; }
  const SF_INFO& info() const { return info_; }
  std::string Error() const;

  struct MemoryFile {
    const std::vector<std::uint8_t>* bytes = nullptr;
    sf_count_t position = 0;
  };

 private:
  MemoryFile file_;
  SF_INFO info_;
  SNDFILE* handle_ = nullptr;
};

struct AudioInfo {
  int channels = 0;
  int sampleRate = 0;
  std::int64_t frames = 0;  // at sampleRate
};

// The header only; none (and the reason in error) when libsndfile cannot read it.
// What a clip may be: one to eight channels, a sample rate of 8 to 192 kHz, a header that
// claims no more frames than its bytes can hold, and (decoded whole) no longer than ten
// minutes. Outside these, reading or decoding fails with the reason.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 192000;
// 7.1 has eight.
inline constexpr int kMaxChannels = 8;
inline constexpr std::int64_t kMaxDecodedSeconds = 600;
// The checks a header must pass, for the whole decode and the stream alike.
bool CheckAudioInfo(const SF_INFO& info, std::uintmax_t fileBytes, std::string& error);

std::optional<AudioInfo> ReadAudioInfo(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<AudioInfo> ReadAudioInfo(const std::filesystem::path& path, std::string& error);

// All samples, resampled to the output rate, reduced to at most two channels and kept as
// 16-bit; none (and the reason in error) when the data is not a sound libsndfile can decode.
std::shared_ptr<PcmData> DecodeAudio(const std::vector<std::uint8_t>& bytes, std::string& error);

// Converts interleaved samples from one rate to the output rate (one or two channels).
std::shared_ptr<PcmData> ResampleToOutput(const float* samples, std::int64_t frames, int channels, int sampleRate,
                                          std::string& error);

}  // namespace Engine
