/*
 * Decodes long sounds ahead of playback into a ring of frames at the output rate. Fill writes the
 * ring, Read empties it on the mixing side, and write_ and read_ are running frame counts that
 * each side advances alone. A jump is a numbered request: RequestSeek stores it, Fill moves the
 * decoder and publishes a mark where the new data begins, and Read skips to that mark once its
 * caller names the number. A shared feeder thread, or calls to FillAll, keeps the registered
 * streams full.
 */
#include "engine/audio/AudioStream.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioTypes.h"

namespace Engine {

namespace {

constexpr int kDecodeBlock = 4096;
// How often the feeder looks at the streams; the ring holds about six times this much. A jump
// wakes it at once; waking more often only costs the idle game its CPU (the title idled at
// 1.3 % of a core with 20 ms, 0.8 % with 100).
constexpr auto kFeedPeriod = std::chrono::milliseconds(100);

SDL_AudioStream* Resampler(void* p) { return static_cast<SDL_AudioStream*>(p); }

// The mutex guards the list, `stop` and `users`. Streams are held weakly, so being registered does
// not keep one alive.
struct Feeder {
  std::mutex mutex;
  std::vector<std::weak_ptr<AudioStream>> streams;
  std::condition_variable wake;
  std::thread thread;
  bool stop = false;
  int users = 0;
};

Feeder& TheFeeder() {
  static Feeder feeder;
  return feeder;
}

// Returns owning pointers so that the caller can decode without holding the feeder's lock. If an
// owner lets go meanwhile, the stream is destroyed when the caller drops this list.
std::vector<std::shared_ptr<AudioStream>> OpenStreams() {
  Feeder& f = TheFeeder();
  std::lock_guard lock(f.mutex);
  std::erase_if(f.streams, [](const std::weak_ptr<AudioStream>& w) { return w.expired(); });
  std::vector<std::shared_ptr<AudioStream>> open;
  for (const auto& w : f.streams)
    if (auto s = w.lock()) open.push_back(std::move(s));
  return open;
}

}  // namespace

// Returns null and sets `error` on failure. The first ring is decoded on the calling thread, so a
// new stream can sound from frame 0 without waiting for the feeder.
std::shared_ptr<AudioStream> AudioStream::Open(const Source& source, std::string& error) {
  std::shared_ptr<AudioStream> stream(new AudioStream());
  stream->source_ = source;
  stream->file_ = source.bytes ? std::make_unique<SoundFile>(*source.bytes) : std::make_unique<SoundFile>(source.path);
  if (!stream->file_->ok()) {
    error = stream->file_->error();
    return nullptr;
  }
  const AudioInfo& info = stream->file_->info();
  std::error_code ec;
  const std::uintmax_t bytes = source.bytes ? source.bytes->size() : std::filesystem::file_size(source.path, ec);
  // The same bounds as a whole decode: a claimed length past them overflowed the jumps'
  // frame arithmetic.
  if (!CheckAudioInfo(info, ec ? 0 : bytes, error)) return nullptr;
  if (info.frames <= 0) {
    error = "no sound in the data";
    return nullptr;
  }
  stream->fileChannels_ = info.channels;
  // Channels past the second are dropped in DecodeSome before resampling, so the ring and the
  // resampler hold one or two channels while fileBlock_ needs room for all of them.
  stream->channels_ = std::min(info.channels, 2);
  stream->fileRate_ = info.sampleRate;
  // Length and positions count frames at the output rate: 441000 frames at 44100 Hz become 480000
  // at 48 kHz.
  stream->length_ = info.sampleRate == kAudioOutputRate
                        ? info.frames
                        : std::llround(static_cast<double>(info.frames) * kAudioOutputRate / info.sampleRate);
  if (info.sampleRate != kAudioOutputRate) {
    stream->resampler_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(stream->channels_), info.sampleRate,
                                            AUDIO_F32SYS, static_cast<Uint8>(stream->channels_), kAudioOutputRate);
    if (!stream->resampler_) {
      error = std::string("cannot resample: ") + SDL_GetError();
      return nullptr;
    }
  }
  stream->ring_.assign(static_cast<std::size_t>(kAudioStreamFrames) * stream->channels_, 0.0f);
  stream->fileBlock_.resize(static_cast<std::size_t>(kDecodeBlock) * stream->fileChannels_);
  stream->outBlock_.resize(static_cast<std::size_t>(kDecodeBlock) * stream->channels_);
  stream->Fill();  // jump 1, to frame 0, and the first ring full
  // Registered last, so the feeder never meets a half-built stream. weak_from_this needs the
  // shared_ptr made above.
  stream->Register();
  return stream;
}

AudioStream::~AudioStream() {
  if (resampler_) SDL_FreeAudioStream(Resampler(resampler_));
}

void AudioStream::Register() {
  Feeder& f = TheFeeder();
  std::lock_guard lock(f.mutex);
  f.streams.push_back(weak_from_this());
}

// --- the decoder --------------------------------------------------------------------------

bool AudioStream::SeekDecoder(std::int64_t frame) {
  // From output frames to file frames: 48000 becomes 44100 for a 44100 Hz file.
  const std::int64_t at = frame * fileRate_ / kAudioOutputRate;
  // Samples from before the jump would otherwise come out ahead of the new ones.
  if (resampler_) SDL_AudioStreamClear(Resampler(resampler_));
  return file_->Seek(std::clamp<std::int64_t>(at, 0, file_->info().frames));
}

// Whatever is written from here on belongs to the jump, so its mark is the current write count.
// The serial is stored last, with release, so a reader that sees it can find the mark already in
// place.
void AudioStream::PublishMark(std::uint32_t serial, std::int64_t target) {
  std::lock_guard lock(markMutex_);
  markSerial_ = serial;
  markIndex_ = write_.load(std::memory_order_relaxed);
  markFrame_ = target;
  touched_.store(false, std::memory_order_relaxed);
  publishedSerial_.store(serial, std::memory_order_release);
}

void AudioStream::Fill() {
  // Open and FillAll may call from different threads; the decoder and its buffers serve one at a
  // time.
  std::lock_guard lock(decodeMutex_);
  const std::uint32_t wanted = requested_.load(std::memory_order_acquire);
  // Only the newest request counts: of several jumps asked for between two fills, the earlier ones
  // are never decoded.
  if (wanted != handled_) {
    const std::int64_t frame = std::clamp<std::int64_t>(requestedFrame_.load(std::memory_order_relaxed), 0, length_);
    SeekDecoder(frame);
    handled_ = wanted;
    handledIndex_ = write_.load(std::memory_order_relaxed);
    PublishMark(wanted, frame);
  }
  int idle = 0;
  for (;;) {
    const std::uint64_t read = read_.load(std::memory_order_acquire);
    const std::uint64_t used = write_.load(std::memory_order_relaxed) - read;
    // Until the reader has taken the last jump, the room kept for it is the jump's to use.
    const int limit = read >= handledIndex_ ? kAudioStreamFrames - kAudioStreamJumpRoom : kAudioStreamFrames;
    // Signed, because the smaller limit can fall below what is already in the ring once the reader
    // has taken a jump.
    const auto freeFrames = static_cast<std::int64_t>(limit) - static_cast<std::int64_t>(used);
    if (freeFrames <= 0) break;
    if (DecodeSome(freeFrames)) {
      idle = 0;
    } else if (++idle > 2) {
      break;  // the file gives nothing, even from its start
    }
  }
}

bool AudioStream::DecodeSome(std::int64_t freeFrames) {
  auto readFile = [&](int frames) -> int {
    const std::int64_t got = file_->Read(fileBlock_.data(), frames);
    if (got <= 0) {
      // Decoding goes on from the start: a looping piece has no seam, and the reader stops
      // a piece played once at its end. (Broken data past a good start plays as that start.)
      file_->Seek(0);
      return 0;
    }
    if (fileChannels_ != channels_) {
      // Packing in place works because the target never lies past the source: with 6 channels,
      // frame 1 moves from samples 6 and 7 to 2 and 3.
      for (std::int64_t i = 0; i < got; ++i)
        for (int c = 0; c < channels_; ++c)
          fileBlock_[static_cast<std::size_t>(i * channels_ + c)] = fileBlock_[static_cast<std::size_t>(i * fileChannels_ + c)];
    }
    return static_cast<int>(got);
  };

  const int want = static_cast<int>(std::min<std::int64_t>(freeFrames, kDecodeBlock));
  const float* from = nullptr;
  int frames = 0;
  if (!resampler_) {
    frames = readFile(want);
    from = fileBlock_.data();
  } else {
    SDL_AudioStream* rs = Resampler(resampler_);
    const int frameBytes = static_cast<int>(sizeof(float)) * channels_;
    // The file is read only once the resampler has less than one whole frame to give.
    if (SDL_AudioStreamAvailable(rs) < frameBytes) {
      int got = readFile(kDecodeBlock);
      // The resampler is not cleared at the file's end, so what it holds back runs on into the
      // next round without a gap.
      if (got == 0) return false;
      if (SDL_AudioStreamPut(rs, fileBlock_.data(), got * frameBytes) != 0) return false;
      if (SDL_AudioStreamAvailable(rs) < frameBytes) return true;  // the resampler holds it back for now
    }
    int bytes = SDL_AudioStreamGet(rs, outBlock_.data(), want * frameBytes);
    frames = bytes > 0 ? bytes / frameBytes : 0;
    from = outBlock_.data();
  }
  if (frames <= 0) return false;

  std::uint64_t at = write_.load(std::memory_order_relaxed);
  // Copies in up to two runs: 300 frames starting 100 before the ring's end put 100 there and 200
  // at its beginning.
  for (int done = 0; done < frames;) {
    const auto slot = static_cast<int>(at % kAudioStreamFrames);
    const int n = std::min(frames - done, kAudioStreamFrames - slot);
    std::memcpy(ring_.data() + static_cast<std::size_t>(slot) * channels_, from + static_cast<std::size_t>(done) * channels_,
                sizeof(float) * static_cast<std::size_t>(n) * channels_);
    done += n;
    at += static_cast<std::uint64_t>(n);
  }
  // Stored after the copy, with release, so the reader never sees a count whose samples are not
  // there yet.
  write_.store(at, std::memory_order_release);
  return true;
}

// --- the main thread ----------------------------------------------------------------------

std::uint32_t AudioStream::PrepareStart(std::int64_t frame) {
  const std::uint32_t current = requested_.load(std::memory_order_relaxed);
  // The last jump can be reused if it is done, lies at this very frame and nothing has been read
  // since. The first play of a fresh stream from 0 thus starts without a new jump.
  if (publishedSerial_.load(std::memory_order_acquire) == current) {
    std::lock_guard lock(markMutex_);
    if (markFrame_ == frame && !touched_.load(std::memory_order_relaxed)) return current;
  }
  return RequestSeek(frame);
}

std::uint32_t AudioStream::RequestSeek(std::int64_t frame) {
  requestedFrame_.store(frame, std::memory_order_relaxed);
  // A plain load and store, not an atomic increment, so jumps must come from one thread. The frame
  // is stored before the serial, which releases it to Fill.
  const std::uint32_t serial = requested_.load(std::memory_order_relaxed) + 1;
  requested_.store(serial, std::memory_order_release);
  TheFeeder().wake.notify_one();
  return serial;
}

// --- the reader ---------------------------------------------------------------------------

int AudioStream::Read(float* out, int frames, std::uint32_t serial, bool follow, bool loop, std::int64_t& position,
                      bool& ended) {
  ended = false;
  if (readerSerial_ != serial) {
    if (!follow) {
      ended = true;  // a newer jump has been taken: this tail's data is gone
      return 0;
    }
    if (publishedSerial_.load(std::memory_order_acquire) != serial) return 0;  // not done yet
    // The mixing thread must not wait for the decoder. The serial is checked again under the lock
    // because a newer mark may have replaced this one.
    std::unique_lock lock(markMutex_, std::try_to_lock);
    if (!lock.owns_lock() || markSerial_ != serial) return 0;  // next block, then
    // Moving the read count to the mark throws away the unread frames from before the jump and
    // frees their room.
    read_.store(markIndex_, std::memory_order_release);
    position = markFrame_;
    readerSerial_ = serial;
  }
  if (!loop && position >= length_) {
    ended = true;
    return 0;
  }
  const std::uint64_t at = read_.load(std::memory_order_relaxed);
  const std::uint64_t available = write_.load(std::memory_order_acquire) - at;
  int n = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), available));
  // The ring goes on with the file's start after its end, so a sound played once must stop here:
  // at 900 of 1000, a request for 512 gets 100 and the next call reports the end.
  if (!loop) n = static_cast<int>(std::min<std::int64_t>(n, length_ - position));
  for (int done = 0; done < n;) {
    const auto slot = static_cast<int>((at + static_cast<std::uint64_t>(done)) % kAudioStreamFrames);
    const int run = std::min(n - done, kAudioStreamFrames - slot);
    std::memcpy(out + static_cast<std::size_t>(done) * channels_, ring_.data() + static_cast<std::size_t>(slot) * channels_,
                sizeof(float) * static_cast<std::size_t>(run) * channels_);
    done += run;
  }
  if (n > 0) {
    // Only after the copy may the decoder have these slots back.
    read_.store(at + static_cast<std::uint64_t>(n), std::memory_order_release);
    touched_.store(true, std::memory_order_relaxed);
  }
  position += n;
  // A looping position wraps with the data: 900 plus 512 in a length of 1000 becomes 412.
  if (loop && length_ > 0) position %= length_;
  return n;
}

// --- feeding ------------------------------------------------------------------------------

void AudioStream::FillAll() {
  for (const auto& stream : OpenStreams()) stream->Fill();
}

void AudioStream::StartFeeder() {
  Feeder& f = TheFeeder();
  std::lock_guard lock(f.mutex);
  // The user is counted even when no thread is started, so every StartFeeder pairs with one
  // StopFeeder.
  if (f.users++ > 0 || kFedByDevice) return;
  f.stop = false;
  f.thread = std::thread([&f] {
    std::unique_lock lock(f.mutex);
    while (!f.stop) {
      // OpenStreams takes the same mutex, so it must be free while the streams are filled.
      lock.unlock();
      FillAll();
      lock.lock();
      f.wake.wait_for(lock, kFeedPeriod);
    }
  });
}

void AudioStream::StopFeeder() {
  Feeder& f = TheFeeder();
  std::thread thread;
  {
    std::lock_guard lock(f.mutex);
    if (f.users == 0 || --f.users > 0) return;
    f.stop = true;
    // The thread is moved out and joined after the lock is released, because it needs that lock to
    // see `stop` and leave. Without a started thread it is not joinable.
    thread = std::move(f.thread);
  }
  f.wake.notify_all();
  if (thread.joinable()) thread.join();
}

}  // namespace Engine
