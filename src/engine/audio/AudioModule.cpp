#include "engine/audio/AudioModule.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {
// Set by Install alone; Shutdown and the destructor clear it only when it still points at the
// module going away.
AudioModule* current = nullptr;

// Without a device on the real clock, a long stall is not worth mixing through.
constexpr std::int64_t kMaxCatchUpFrames = kAudioOutputRate / 4;

void DeviceCallback(void* user, Uint8* stream, int length) {
  // In a browser the device asks for each block as a task of the page's one thread, between
  // frames: the music is decoded here, just ahead of what is mixed, however seldom frames run.
  if constexpr (AudioStream::kFedByDevice) AudioStream::FillAll();
  static_cast<AudioRenderer*>(user)->Render(reinterpret_cast<float*>(stream),
                                            length / static_cast<int>(sizeof(float) * kAudioOutputChannels));
}

// "Music/Battle" gives "Battle"; a name without a slash comes back whole.
std::string LastSegment(const std::string& name) {
  auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}
}  // namespace

AudioModule* AudioModule::Current() { return current; }

AudioModule::AudioModule(App& app, AudioOptions options)
    : options_(std::move(options)),
      renderer_(std::make_unique<AudioRenderer>()),
      commands_(std::make_unique<AudioCommands>()),
      report_(std::make_unique<AudioReport>()),
      manualClock_(app.options().manualClock),
      block_(static_cast<std::size_t>(AudioRenderer::kMaxBlockFrames) * kAudioOutputChannels) {
  startMicros_ = app.clock().realMicros();
  if (app.options().headless || !options_.openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device: ") + SDL_GetError());
    return;
  }
  audioSubsystem_ = true;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kAudioOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = kAudioOutputChannels;
  want.samples = static_cast<Uint16>(std::clamp(options_.deviceBufferFrames, 64, AudioRenderer::kMaxBlockFrames));
  want.callback = DeviceCallback;
  want.userdata = renderer_.get();
#ifdef __EMSCRIPTEN__
  // The page's sound runs at the mix's rate. Left to itself SDL would take the output's (often
  // 44.1 kHz) and resample every block on the page's thread; the browser converts natively.
  EM_ASM({
    var SDL2 = Module['SDL2'] = Module['SDL2'] || {};
    if (SDL2.audioContext || typeof AudioContext === 'undefined') return;
    try {
      SDL2.audioContext = new AudioContext({sampleRate: $0});
    } catch (e) {
      return;  // a browser without the choice of rate: SDL makes its own
    }
    autoResumeAudioContext(SDL2.audioContext);
  }, kAudioOutputRate);
#endif
  // No changes allowed: SDL converts to whatever the hardware wants, so we always mix 48 kHz stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("no audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
    return;
  }
  AudioStream::StartFeeder();  // the device's thread reads streams; this one decodes them
  SDL_PauseAudioDevice(device_, 0);
}

AudioModule::~AudioModule() {
  CloseDevice();
  if (current == this) current = nullptr;
}

// The device goes first, so that no callback is still reading streams when the feeder stops. Both
// handles are reset, so the destructor can call this again after Shutdown without effect.
void AudioModule::CloseDevice() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    AudioStream::StopFeeder();
  }
  if (audioSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
  }
}

// Sources may outlive the module's work: with active_ false and slot_ at -1, a later Deactivate
// returns before it touches any slot.
void AudioModule::Shutdown(App&) {
  CloseDevice();
  for (AudioSource* s : active_) {
    s->active_ = false;
    s->slot_ = -1;
  }
  active_.clear();
  slotOwner_.fill(nullptr);
  if (current == this) current = nullptr;
}

int AudioModule::voiceCount() const {
  return static_cast<int>(std::count_if(slotOwner_.begin(), slotOwner_.end(), [](AudioSource* s) { return s; }));
}

void AudioModule::StartCapture() {
  capturing_ = true;
  capture_.clear();
}

// Capturing stays on, so successive calls return successive stretches of the mix without overlap.
std::vector<float> AudioModule::TakeCapture() {
  std::vector<float> out;
  out.swap(capture_);
  return out;
}

// --- sources ------------------------------------------------------------------------------

void AudioModule::Activate(AudioSource& source) {
  if (source.active_) return;
  source.active_ = true;
  active_.push_back(&source);
}

// Leaves playing_ and positionFrames_ alone, unlike EndPlay, so a source activated again starts
// from the position it kept.
void AudioModule::Deactivate(AudioSource& source) {
  ReleaseSlot(source);
  if (!source.active_) return;
  source.active_ = false;
  std::erase(active_, &source);
}

void AudioModule::EndPlay(AudioSource& source) {
  source.playing_ = false;
  source.positionFrames_ = 0;
  Deactivate(source);
}

// Returns false when every slot is taken. The source stays in active_, so UpdateSources tries
// again each frame until a slot is free; the warning is logged once per module.
bool AudioModule::AssignSlot(AudioSource& source, const std::shared_ptr<const PcmData>& data,
                             const std::shared_ptr<AudioStream>& stream) {
  auto free = std::find(slotOwner_.begin(), slotOwner_.end(), nullptr);
  if (free == slotOwner_.end()) {
    if (!warnedFull_) Log::Warning("too many audio sources playing at once; the newest wait for a free voice");
    warnedFull_ = true;
    return false;
  }
  int slot = static_cast<int>(free - slotOwner_.begin());
  slotOwner_[slot] = &source;
  slotData_[slot] = data;
  slotStream_[slot] = stream;
  source.slot_ = slot;
  // A number is never reused, so the renderer and ApplyReport can tell a new play from the
  // previous one in the same slot. Counting starts at 1 because 0 means no voice.
  source.instance_ = nextInstance_++;
  VoiceCommand& c = commands_->voices[slot];
  c = VoiceCommand{};
  c.pcm = data.get();
  c.stream = stream.get();
  c.instance = source.instance_;
  c.startFrame = std::clamp<std::int64_t>(source.positionFrames_, 0, data ? data->frames : stream->lengthFrames());
  // Seek fields match the source from the start, so UpdateSources does not take the first frame
  // for a jump.
  c.seekFrame = c.startFrame;
  c.seekSerial = source.seekSerial_;
  if (stream) c.streamSerial = stream->PrepareStart(c.startFrame);
  commands_->count = std::max(commands_->count, slot + 1);
  return true;
}

// A freed slot in the middle keeps the count, since the others must not move. With slots 0 to 4 in
// range and 3 already free, releasing 4 brings the count from 5 to 3.
void AudioModule::ReleaseSlot(AudioSource& source) {
  int slot = source.slot_;
  source.slot_ = -1;
  source.instance_ = 0;
  if (slot < 0 || slotOwner_[slot] != &source) return;
  slotOwner_[slot] = nullptr;
  commands_->voices[slot] = VoiceCommand{};
  // The renderer may still be playing it (or fading it out): keep the samples until it says not.
  if (slotData_[slot]) retired_.push_back({std::move(slotData_[slot]), generation_ + 1});
  // The next publish is the first without this voice: released at generation 41, the stream is
  // marked 42.
  if (slotStream_[slot]) retired_.push_back({std::move(slotStream_[slot]), generation_ + 1});
  slotData_[slot].reset();
  slotStream_[slot].reset();
  while (commands_->count > 0 && !slotOwner_[commands_->count - 1]) --commands_->count;
}

void AudioModule::ApplyReport() {
  renderer_->ReadBack(*report_);
  for (std::size_t i = 0; i < active_.size();) {
    AudioSource& s = *active_[i];
    if (s.slot_ >= 0 && s.slot_ < report_->count) {
      const VoiceReport& r = report_->voices[s.slot_];
      // The report may predate a reuse of the slot; its position and end would then belong to
      // another play.
      if (r.instance == s.instance_) {
        // Until the renderer has carried out the latest jump, its position is the one before it
        // and would undo the position just set.
        if (r.seekSerial == s.seekSerial_) s.positionFrames_ = r.position;
        if (r.ended && !s.loop_) {
          // The next source moves into index i, hence no increment on this path.
          EndPlay(s);  // removes it from active_
          continue;
        }
      }
    }
    ++i;
  }
  FreeRetired();
}

// Both tests are needed. A report for generation 42 shows that the commands no longer name the
// data, but a fade-out begun by those commands can still be reading it, and then its pointer is in
// the inUse list.
void AudioModule::FreeRetired() {
  const auto* inUseBegin = report_->inUse.data();
  const auto* inUseEnd = inUseBegin + report_->inUseCount;
  std::erase_if(retired_, [&](const Retired& r) {
    if (report_->consumedGeneration < r.generation) return false;
    return std::find(inUseBegin, inUseEnd, r.data.get()) == inUseEnd;
  });
}

void AudioModule::UpdateSources() {
  // Ending a source removes it from active_, so walk a copy.
  std::vector<AudioSource*> sources = active_;
  for (AudioSource* sp : sources) {
    AudioSource& s = *sp;
    // An earlier step of this walk may have deactivated a source that the copy still lists.
    if (!s.active_) continue;
    AudioClip* clip = s.clip_.get();
    if (!clip) {
      EndPlay(s);
      continue;
    }
    switch (clip->loadState()) {
      case AudioDataLoadState::Loaded: {
        const auto& data = clip->data();
        const auto& stream = clip->stream();
        if (s.slot_ >= 0 && (slotData_[s.slot_] != data || slotStream_[s.slot_] != stream)) {
          EndPlay(s);  // the data was unloaded and loaded again under it
          continue;
        }
        // Without a free slot the source keeps waiting. Past this line slot_ is valid.
        if (s.slot_ < 0 && !AssignSlot(s, data, stream)) continue;
        VoiceCommand& c = commands_->voices[s.slot_];
        float gain = s.volume_;
        float send = 0;
        if (const auto& group = s.output_) {
          const AudioMixer& mixer = group->audioMixer();
          gain *= mixer.GetGroupGain(*group);
          send = gain * mixer.GetGroupReverbLevel(*group);
        }
        c.gain = gain;
        c.send = send;
        c.loop = s.loop_;
        // A changed serial marks a jump, even one to the same position. The renderer compares
        // serials too, so the command keeps the same jump from being repeated every frame.
        if (c.seekSerial != s.seekSerial_) {
          c.seekSerial = s.seekSerial_;
          c.seekFrame = std::clamp<std::int64_t>(s.positionFrames_, 0, data ? data->frames : stream->lengthFrames());
          if (stream) c.streamSerial = stream->RequestSeek(c.seekFrame);
        }
        break;
      }
      case AudioDataLoadState::Loading:
        if (s.slot_ >= 0) EndPlay(s);  // its data went away while it sounded
        break;
      case AudioDataLoadState::Unloaded:
        if (s.slot_ >= 0) EndPlay(s);
        else clip->LoadAudioData();  // asked to play: the data is wanted again
        break;
      case AudioDataLoadState::Failed:
        // Silence of length 0: once, it is over; looping, it goes on until stopped.
        if (!s.loop_) EndPlay(s);
        break;
    }
  }
  // The number rises every frame, even when nothing changed, so retired data always gets a
  // generation that the renderer can reach.
  commands_->generation = ++generation_;
  renderer_->Publish(*commands_);
}

// --- the frame ----------------------------------------------------------------------------

void AudioModule::PollEvents(App&) {
  if (device_ == 0) return;
  ApplyReport();
}

void AudioModule::AfterLateUpdate(App& app) {
  ApplyReport();
  UpdateSources();
  if (device_ == 0) MixWithoutDevice(app);
}

// The frames due are computed from the total time since the start, so rounding does not add up. At
// 48 kHz, 16,667 microseconds make 800 frames and 33,334 make 1600, of which 800 are then owed.
void AudioModule::MixWithoutDevice(App& app) {
  std::int64_t elapsed = app.clock().realMicros() - startMicros_;
  std::int64_t due = elapsed * kAudioOutputRate / 1000000;
  std::int64_t owed = due - mixedFrames_;
  // After a stall of one second 48,000 frames are owed: 36,000 are counted as mixed without being
  // rendered, and the last 12,000 are played. A manual clock gets every frame, however large its
  // step.
  if (!manualClock_ && owed > kMaxCatchUpFrames) {
    mixedFrames_ = due - kMaxCatchUpFrames;
    owed = kMaxCatchUpFrames;
  }
  while (owed > 0) {
    int n = static_cast<int>(std::min<std::int64_t>(owed, AudioRenderer::kMaxBlockFrames));
    // Repeated for each block, since one long frame can use up more than the streams have decoded
    // ahead.
    AudioStream::FillAll();  // no device thread to race: the streams are always ahead
    renderer_->Render(block_.data(), n);
    if (capturing_) capture_.insert(capture_.end(), block_.begin(), block_.begin() + n * kAudioOutputChannels);
    owed -= n;
    mixedFrames_ += n;
  }
  ApplyReport();
}

// --- installation -------------------------------------------------------------------------

AudioModule& AudioModule::Install(App& app, AudioOptions options) {
  if (auto* existing = app.GetModule<AudioModule>()) return *existing;
  // Copied before options is moved into the module; the loader keeps its own copy.
  auto preload = options.preloadAudioData;
  auto* module = app.AddModule(std::make_unique<AudioModule>(app, std::move(options)));
  current = module;
  app.resources().RegisterFileType<AudioClip>(
      {".wav", ".ogg", ".flac"}, "AudioClip", [preload](const Bytes& bytes, const std::string& name) {
        std::string clipName = LastSegment(name);
        // The preload test sees the full asset name, while the clip is named by its last segment.
        // With no function set, the result is false.
        return AudioClip::FromBytes(clipName, bytes, preload && preload(name));
      });
  app.resources().RegisterFileType<AudioMixer>({".mixer"}, "AudioMixer",
                                               [](const Bytes& bytes, const std::string& name) {
                                                 auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
                                                 return AudioMixer::FromJson(json, LastSegment(name));
                                               });
  return *module;
}

}  // namespace Engine
