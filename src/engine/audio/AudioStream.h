#pragma once
// A long sound decoded a little ahead of where it plays, for music: a few minutes of music
// decoded whole would take tens of megabytes.
//
// The decoder keeps a ring of at most kAudioStreamFrames frames (about 0.7 s) full. It always
// decodes as if looping (after the last frame comes the first), so a looping piece has no gap
// at its seam; the reader decides where a piece played once ends. One reader plays the
// stream at a time (the audio thread), one decoder fills it (the feeder thread with a device, its
// callback in a browser, the main thread without one), and the main thread asks for jumps.
//
// Jumps are numbered. The main thread asks for one (RequestSeek or PrepareStart) and gets its
// number; the decoder carries it out and publishes a mark "from this frame of the ring on,
// the data starts at frame F of the sound"; a reader that wants that number skips to the
// mark. Until then it waits, so it never plays data from before the jump. The reader takes
// no lock it could wait for and allocates nothing.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class SoundFile;

inline constexpr int kAudioStreamFrames = 32768;
// Kept free while nothing waits for a jump, so that a jump's first frames can be decoded
// before the reader has let go of the old ones.
inline constexpr int kAudioStreamJumpRoom = 4096;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  // Where the encoded sound is: a file, or bytes in memory (kept alive by the stream).
  struct Source {
    std::filesystem::path path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  };

  // Opens the sound and fills the ring from frame 0. None, and the reason in error, when it
  // cannot be decoded. Any thread.
  static std::shared_ptr<AudioStream> Open(const Source& source, std::string& error);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int channels() const { return channels_; }
  std::int64_t lengthFrames() const { return length_; }  // at the output rate

  // The decoder: carries out a jump asked for and decodes until the ring is full. Safe to
  // call from any one thread at a time (it locks against itself).
  void Fill();

  // Main thread. The number a new play from `frame` must wait for: the current one when the
  // stream sits untouched at that frame, a new jump otherwise.
  std::uint32_t PrepareStart(std::int64_t frame);
  std::uint32_t RequestSeek(std::int64_t frame);

  // The reader (audio thread). Copies up to `frames` frames (channels() samples each) from
  // the jump `serial` on, advancing `position` (the frame of the sound). Returns how many it
  // copied: fewer when the decoder is behind or the jump is not done yet; 0 and `ended` when
  // a piece played once has reached its end, or when `follow` is false and a newer jump
  // has been taken (a fading tail must not play the new data).
  int Read(float* out, int frames, std::uint32_t serial, bool follow, bool loop, std::int64_t& position, bool& ended);

  // Every open stream, filled once (without a device, the main thread calls this before it
  // mixes, so a test on the manual clock never hears the decoder fall behind).
  static void FillAll();
  // A thread that keeps every open stream filled, while a device plays. Counted. In the
  // browser, which has one thread, the device's callback fills them before it mixes instead
  // (it runs on the page's thread, between frames).
  static void StartFeeder();
  static void StopFeeder();
  static constexpr bool kFedByDevice =
#ifdef __EMSCRIPTEN__
      true;
#else
      false;
#endif

 private:
  AudioStream() = default;
  void Register();
  bool DecodeSome(std::int64_t freeFrames);
  void PublishMark(std::uint32_t serial, std::int64_t target);
  bool SeekDecoder(std::int64_t frame);

  // Set at open.
  Source source_;
  std::unique_ptr<SoundFile> file_;
  void* resampler_ = nullptr;  // SDL_AudioStream when the file's rate is not the output rate
  int fileChannels_ = 0, channels_ = 0, fileRate_ = 0;
  std::int64_t length_ = 0;

  // The ring: frame counters only grow; a frame sits at counter % kAudioStreamFrames.
  std::vector<float> ring_;
  std::atomic<std::uint64_t> write_{0};  // the decoder's
  std::atomic<std::uint64_t> read_{0};   // the reader's

  // The decoder's scratch space, and its lock against another decoder thread.
  std::mutex decodeMutex_;
  std::vector<float> fileBlock_, outBlock_;

  // Jumps: asked for by the main thread, carried out by the decoder.
  std::atomic<std::uint32_t> requested_{1};
  std::atomic<std::int64_t> requestedFrame_{0};
  std::uint32_t handled_ = 0;       // decoder only
  std::uint64_t handledIndex_ = 0;  // where the ring's data for it starts; decoder only

  // The mark of the last jump carried out.
  std::mutex markMutex_;
  std::uint32_t markSerial_ = 0;
  std::uint64_t markIndex_ = 0;
  std::int64_t markFrame_ = 0;
  std::atomic<std::uint32_t> publishedSerial_{0};
  std::atomic<bool> touched_{false};  // read from since the mark

  // The reader's.
  std::uint32_t readerSerial_ = 0;
};

}  // namespace Engine
