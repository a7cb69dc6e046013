#include "engine/audio/AudioClip.h"

#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/async/Awaitables.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/AppServices.h"

namespace Engine {

namespace {
// A decoder that throws (a header claiming more samples than memory holds, a broken
// library) fails the clip like any other decode error, instead of leaving it Loading.
std::shared_ptr<PcmData> DecodeCaught(const std::vector<std::uint8_t>& bytes, std::string& error) {
  try {
    return DecodeAudio(bytes, error);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// The failures told so far, by clip name and reason: a clip is made again each time its asset
// is loaded afresh (the cache holds it only while something uses it), and a sound played on
// every card must not fill the log with the same line. Per app, so the next app (a restart)
// tells again; off its main thread, per process.
struct ToldFailures {
  std::mutex mutex;
  std::set<std::string> names;
  // True the first time for a clip and reason.
  bool First(const std::string& name, const std::string& error) {
    std::lock_guard lock(mutex);
    return names.insert(name + '\n' + error).second;
  }
};

bool FirstFailureOf(const std::string& name, const std::string& error) {
  App* app = App::TryCurrent();
  if (app && app->IsMainThread()) return AppServices::OfCurrentApp().Get<ToldFailures>().First(name, error);
  static ToldFailures process;
  return process.First(name, error);
}

std::shared_ptr<AudioStream> OpenCaught(const AudioStream::Source& source, std::string& error) {
  try {
    return AudioStream::Open(source, error);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes, bool preload,
                                                AudioClipLoadType loadType) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->preload_ = preload;
  clip->loadType_ = loadType;
  std::string error;
  auto info = ReadAudioInfo(bytes, error);
  if (!info) {
    clip->Fail(error);
    return clip;
  }
  clip->channels_ = info->channels;
  clip->frequency_ = info->sampleRate;
  clip->frames_ = info->frames;
  clip->encoded_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  if (preload && loadType == AudioClipLoadType::DecompressOnLoad) {
    // Loading with the asset means the data is there when the asset is.
    auto pcm = DecodeCaught(*clip->encoded_, error);
    clip->Finish(clip->generation_, std::move(pcm), error);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path, std::string name, bool preload,
                                               AudioClipLoadType loadType) {
  // An empty name becomes the file name without its extension, so "sample/chime.ogg" gives
  // "chime".
  if (name.empty()) name = path.stem().string();
  if (loadType == AudioClipLoadType::Streaming) {
    // Only the header now; the sound is read from the file while it plays.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->loadType_ = loadType;
    std::string error;
    auto info = ReadAudioInfo(path, error);
    if (!info) {
      clip->Fail(error);
      return clip;
    }
    clip->path_ = path;
    clip->channels_ = info->channels;
    clip->frequency_ = info->sampleRate;
    clip->frames_ = info->frames;
    return clip;
  }
  // A clip that is not streaming takes the whole encoded file into memory, so later loads and
  // reloads never touch the disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->preload_ = preload;
    clip->loadType_ = loadType;
    clip->Fail("cannot open " + path.string());
    return clip;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(name), std::move(bytes), preload, loadType);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency) {
  // Both checks come before the division by channels and the rate conversion below.
  if (channels < 1 || channels > 2) throw std::invalid_argument("an audio clip has one or two channels");
  if (frequency <= 0) throw std::invalid_argument("an audio clip needs a positive frequency");
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // Integer division counts whole frames only: 5 stereo samples give 2 frames, and the odd one is
  // not played.
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  clip->preload_ = true;
  std::string error;
  auto pcm = ResampleToOutput(samples.data(), clip->frames_, channels, frequency, error);
  clip->Finish(clip->generation_, std::move(pcm), error);
  return clip;
}

float AudioClip::length() const {
  // Divides in double, so large frame counts keep their precision until the final cast: 66150
  // frames at 44100 give 1.5 seconds.
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

bool AudioClip::LoadAudioData() {
  switch (state_) {
    case AudioDataLoadState::Loaded:
    case AudioDataLoadState::Loading: return true;
    case AudioDataLoadState::Failed: return false;
    case AudioDataLoadState::Unloaded: break;
  }
  if (!encoded_ && path_.empty()) return false;
  state_ = AudioDataLoadState::Loading;
  std::uint64_t generation = ++generation_;
  App* app = App::TryCurrent();
  if (loadType_ == AudioClipLoadType::Streaming) {
    if (!app || !app->IsMainThread()) {
      std::string error;
      auto stream = OpenCaught(StreamSource(), error);
      FinishStream(generation, std::move(stream), error);
      return state_ == AudioDataLoadState::Loaded;
    }
    OpenOnWorker(shared_from_this(), generation).Forget();
    return true;
  }
  if (!app || !app->IsMainThread()) {
    std::string error;
    auto pcm = DecodeCaught(*encoded_, error);
    Finish(generation, std::move(pcm), error);
    return state_ == AudioDataLoadState::Loaded;
  }
  DecodeOnWorker(shared_from_this(), generation).Forget();
  return true;
}

bool AudioClip::UnloadAudioData() {
  if (!encoded_ && path_.empty()) return false;  // made in code: it could never come back
  if (state_ != AudioDataLoadState::Loaded && state_ != AudioDataLoadState::Loading) return false;
  // Makes a running load stale: if it began as generation 1, the clip is now at 2 and Finish
  // ignores its result.
  ++generation_;
  data_.reset();
  stream_.reset();  // closes the stream once the mixer has let go of it too
  state_ = AudioDataLoadState::Unloaded;
  return true;
}

Task<> AudioClip::DecodeOnWorker(std::shared_ptr<AudioClip> self, std::uint64_t generation) {
  auto encoded = self->encoded_;
  co_await SwitchToThreadPool();
  std::string error;
  std::shared_ptr<PcmData> pcm = DecodeCaught(*encoded, error);
  // Back before anybody's Update, so a source waiting for this data sounds this very frame.
  co_await SwitchToMainThread(Phase::Initialization);
  self->Finish(generation, std::move(pcm), error);
}

Task<> AudioClip::OpenOnWorker(std::shared_ptr<AudioClip> self, std::uint64_t generation) {
  auto source = self->StreamSource();
  co_await SwitchToThreadPool();
  std::string error;
  std::shared_ptr<AudioStream> stream = OpenCaught(source, error);
  co_await SwitchToMainThread(Phase::Initialization);
  self->FinishStream(generation, std::move(stream), error);
}

void AudioClip::FinishStream(std::uint64_t generation, std::shared_ptr<AudioStream> stream, const std::string& error) {
  // A stale stream is not stored; this call's reference to it ends on return.
  if (generation != generation_) return;
  if (!stream) {
    Fail(error);
    return;
  }
  stream_ = std::move(stream);
  state_ = AudioDataLoadState::Loaded;
}

void AudioClip::Finish(std::uint64_t generation, std::shared_ptr<PcmData> pcm, const std::string& error) {
  if (generation != generation_) return;  // unloaded (or reloaded) while decoding
  if (!pcm) {
    Fail(error);
    return;
  }
  data_ = std::move(pcm);
  state_ = AudioDataLoadState::Loaded;
}

Task<> AudioClip::LoadAudioDataAsync() {
  auto self = shared_from_this();
  LoadAudioData();
  if (state_ == AudioDataLoadState::Loading) {
    auto loading = WaitWhile([self] { return self->state_ == AudioDataLoadState::Loading; }, Phase::Initialization);
    co_await loading;
  }
  if (self->state_ == AudioDataLoadState::Failed)
    throw std::runtime_error("cannot decode audio clip " + self->name_ + ": " + self->error_);
  if (self->state_ != AudioDataLoadState::Loaded) throw std::runtime_error("audio clip " + self->name_ + " was unloaded while loading");
}

void AudioClip::Fail(const std::string& error) {
  error_ = error;
  data_.reset();
  stream_.reset();
  state_ = AudioDataLoadState::Failed;
  if (failureLogged_) return;
  failureLogged_ = true;
  // A clip without a name is told every time: there is nothing to tell it from another by.
  if (!name_.empty() && !FirstFailureOf(name_, error)) return;
  Log::Error("cannot decode audio clip " + name_ + ": " + error);
}

}  // namespace Engine
