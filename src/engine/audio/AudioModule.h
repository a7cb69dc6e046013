#pragma once
// The audio's place in the frame loop. Each frame, after every Update, LateUpdate and tween,
// it hands the playing sources to the mixer (clip data, gains through their mixer groups,
// jumps) and reads back where each one is, so isPlaying() and time() follow the sound.
//
// With a device, SDL's audio thread mixes as the device asks. Headless (and when no device
// can be opened) the module mixes each frame's worth of samples itself, on the app's clock,
// so a test driving the manual clock sees playback advance frame by frame and can read the
// mixed samples:
//
//   Testing::TestApp app;
//   auto& audio = Engine::AudioModule::Install(*app);
//   audio.StartCapture();
//   ... source->Play(); app->RunFrames(6); ...
//   std::vector<float> mixed = audio->TakeCapture();  // interleaved stereo at 48 kHz
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRenderer.h"
#include "engine/core/App.h"

namespace Engine {

class AudioSource;

struct AudioOptions {
  // Opens the sound device unless the app is headless.
  bool openDevice = true;
#ifdef __EMSCRIPTEN__
  // About 43 ms: the browser asks for each block on the page's one thread, through a script
  // node that copies it sample by sample; a quarter of the calls costs a quarter of that.
  int deviceBufferFrames = 2048;
#else
  int deviceBufferFrames = 512;  // about 11 ms at 48 kHz
#endif
  // Which clips loaded from files and bundles decode their data as they load (by asset
  // name). The others decode on their first LoadAudioData or Play.
  std::function<bool(const std::string& name)> preloadAudioData;
};

class AudioModule final : public AppModule {
 public:
  AudioModule(App& app, AudioOptions options);
  ~AudioModule() override;

  // Creates the audio module, adds it to the app and registers the loaders of clips
  // (.wav, .ogg, .flac: type "AudioClip") and stored mixers (.mixer: type "AudioMixer").
  // Returns the app's module if one is already installed.
  static AudioModule& Install(App& app, AudioOptions options = {});
  // The installed module of the running app, or none.
  static AudioModule* Current();

  bool hasDevice() const { return device_ != 0; }
  int outputRate() const { return kAudioOutputRate; }

  // Keeps a copy of everything mixed from now on (without a device only).
  void StartCapture();
  std::vector<float> TakeCapture();
  // Sources sounding right now (those waiting for data do not count).
  int voiceCount() const;

  void PollEvents(App& app) override;
  void AfterLateUpdate(App& app) override;
  void Shutdown(App& app) override;

 private:
  friend class AudioSource;
  void Activate(AudioSource& source);
  void Deactivate(AudioSource& source);
  void ReleaseSlot(AudioSource& source);
  void EndPlay(AudioSource& source);
  bool AssignSlot(AudioSource& source, const std::shared_ptr<const PcmData>& data,
                  const std::shared_ptr<AudioStream>& stream);
  void ApplyReport();
  void UpdateSources();
  void MixWithoutDevice(App& app);
  void FreeRetired();
  void CloseDevice();

  AudioOptions options_;
  std::unique_ptr<AudioRenderer> renderer_;
  std::unique_ptr<AudioCommands> commands_;
  std::unique_ptr<AudioReport> report_;
  std::vector<AudioSource*> active_;  // sources that are playing
  std::array<AudioSource*, kMaxAudioVoices> slotOwner_{};
  std::array<std::shared_ptr<const PcmData>, kMaxAudioVoices> slotData_{};
  std::array<std::shared_ptr<AudioStream>, kMaxAudioVoices> slotStream_{};
  struct Retired {
    std::shared_ptr<const void> data;  // samples or a stream
    std::uint64_t generation;  // the first generation of commands without it
  };
  std::vector<Retired> retired_;
  std::uint64_t generation_ = 0;
  std::uint64_t nextInstance_ = 1;
  std::uint32_t device_ = 0;
  bool audioSubsystem_ = false;
  bool manualClock_ = false;
  std::int64_t mixedFrames_ = 0;  // without a device: frames mixed since the module began
  std::int64_t startMicros_ = 0;
  std::vector<float> block_;
  bool capturing_ = false;
  std::vector<float> capture_;
  bool warnedFull_ = false;
};

}  // namespace Engine
