#pragma once
// A sound: its name, length and channels (known from the header at once) and its decoded
// samples, which are loaded and released on demand.
//
//   auto clip = Engine::Resources::Load<Engine::AudioClip>("sample/chime");  // assets/sample/chime.ogg
//   clip->LoadAudioData();            // decodes on a worker; loadState() is Loading meanwhile
//   ...                               // Loaded a few frames later (Failed for broken data)
//   clip->UnloadAudioData();          // Unloaded; the header facts stay
//
// A streaming clip ("music/title" as AudioClipLoadType::Streaming) holds no samples: loading
// its data opens the sound and decodes its first fraction of a second, and from then on a
// stream decodes just ahead of where it plays; unloading closes the stream.
//
// A clip whose data cannot be decoded reports Failed, logs one line and plays as silence of
// length 0; the line comes once per clip name and reason in a run of the app, however often the
// clip is made again and played. Everything but the decoding itself happens on the main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioTypes.h"

namespace Engine {

// How a clip holds its sound: short clips decode whole; long ones (music) stream, decoded a
// little ahead of where they play.
enum class AudioClipLoadType { DecompressOnLoad, Streaming };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Encoded data (WAV, Ogg Vorbis, FLAC). A preloaded clip decodes here and now.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes, bool preload = false,
                                              AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad);
  // A missing or unreadable file gives a Failed clip, never none.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string name = {},
                                             bool preload = false,
                                             AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad);
  // Samples made in code (interleaved, one or two channels, any rate); always loaded.
  static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                           int frequency);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const;                       // seconds
  int channels() const { return channels_; }  // of the source data
  int frequency() const { return frequency_; }
  std::int64_t samples() const { return frames_; }  // frames at frequency()
  bool preloadAudioData() const { return preload_; }
  AudioClipLoadType loadType() const { return loadType_; }
  AudioDataLoadState loadState() const { return state_; }

  // Starts decoding on the worker pool (at once without a running app). True when the data
  // is loaded or on its way; false for a Failed clip.
  bool LoadAudioData();
  // Loads the data and waits for it: ends when it is Loaded; throws std::runtime_error naming
  // the decode error for a Failed clip (or one unloaded meanwhile).
  Task<> LoadAudioDataAsync();
  // Drops the decoded samples (a running decode is discarded). False when there is nothing to
  // drop or the clip cannot load them again.
  bool UnloadAudioData();

  // The decoded samples, or none unless Loaded (and always none when streaming).
  const std::shared_ptr<const PcmData>& data() const { return data_; }
  // The open stream of a streaming clip, or none unless Loaded.
  const std::shared_ptr<AudioStream>& stream() const { return stream_; }

 private:
  AudioClip() = default;
  static Task<> DecodeOnWorker(std::shared_ptr<AudioClip> self, std::uint64_t generation);
  static Task<> OpenOnWorker(std::shared_ptr<AudioClip> self, std::uint64_t generation);
  void Finish(std::uint64_t generation, std::shared_ptr<PcmData> pcm, const std::string& error);
  void FinishStream(std::uint64_t generation, std::shared_ptr<AudioStream> stream, const std::string& error);
  AudioStream::Source StreamSource() const { return {path_, encoded_}; }
  void Fail(const std::string& error);

  std::string name_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;  // none for clips made in code
  std::shared_ptr<const PcmData> data_;
  std::filesystem::path path_;  // a streaming clip read from a file
  std::shared_ptr<AudioStream> stream_;
  std::int64_t frames_ = 0;
  int channels_ = 0;
  int frequency_ = kAudioOutputRate;
  std::uint64_t generation_ = 0;  // bumped by every load and unload, so stale decodes are dropped
  AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
  bool preload_ = false;
  AudioClipLoadType loadType_ = AudioClipLoadType::DecompressOnLoad;
  bool failureLogged_ = false;
  std::string error_;  // why the clip failed
};

}  // namespace Engine
