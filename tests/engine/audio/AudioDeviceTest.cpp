// The real device path: SDL opens its disk driver, which writes exactly what our callback
// mixed to a file, so the test can compare the played samples with the clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "AudioFixtures.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"

using namespace Engine;

namespace {

// Sets an environment variable for the length of a scope and then puts the earlier state back. It
// keeps only the pointer to the name, so the name must outlive it; string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied into a string before setenv runs, because the text getenv points to may change once
    // the variable is set.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again, not left behind as an empty one.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Holds only the settings, not an app. It has to be created before the App, so that they are in
// place when SDL opens the device.
struct DeviceApp {
  explicit DeviceApp(const Testing::TempDir& dir)
      : driver("SDL_AUDIODRIVER", "disk"),
        file("SDL_DISKAUDIOFILE", (dir.path() / "device.raw").string()),
        pace("SDL_DISKAUDIODELAY", "1") {}  // about ten times faster than real time
  ScopedEnv driver, file, pace;
};

AppOptions DeviceOptions(const Testing::TempDir& dir) {
  AppOptions options;
  options.manualClock = true;
  options.dataDirectory = dir.path() / "data";
  options.logToFile = false;
  options.assetDirectories = {Testing::SourceDir() / "assets"};
  return options;
}

// The device keeps its own pace; the frames only hand over and read back.
bool StepUntil(App& app, const std::function<bool()>& done) {
  // Limited by real time and not by a number of frames, because the device plays on its own thread
  // and frames stepped without waiting could run out long before the sound does.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < giveUp) app.Step(1.0 / 60);
  // Asks once more, so a condition met by the very last step still counts.
  return done();
}

TEST(AudioDevice, TheSampleSoundPlaysThroughTheDevice) {
  Testing::TempDir dir;
  const auto raw = dir.path() / "device.raw";
  DeviceApp device(dir);

  // Lives outside the block because the comparison has to wait until the app is gone and the file
  // complete.
  std::vector<float> expected;
  {
    App app(DeviceOptions(dir));
    auto* audio = &Engine::AudioModule::Install(app);
    ASSERT_TRUE(audio->hasDevice());
    app.scenes().Register("Sample", [](Scene&) {});
    Scene* scene = app.scenes().LoadScene("Sample", LoadSceneMode::Single);

    auto clip = Resources::Load<AudioClip>("sample/chime");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.8, 1e-3);
    clip->LoadAudioData();
    ASSERT_TRUE(app.RunUntil([&] { return clip->loadState() == AudioDataLoadState::Loaded; }, 600));
    // Kept in the order the clip stores them, so that sample i can be set against sample start + i
    // of the file.
    for (std::int16_t s : clip->data()->samples) expected.push_back(FromPcm16(s));

    auto* source = GameObject::CreateRoot(*scene, "speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(StepUntil(app, [&] { return !source->isPlaying(); })) << "the end of the sound came back from the device";
  }  // the app closes the device, which finishes the file

  std::ifstream in(raw, std::ios::binary);
  ASSERT_TRUE(in) << "the disk driver wrote nothing";
  std::vector<float> played;
  float sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) played.push_back(sample);
  // The device writes silence until the source starts, so the sound is found by its first sample
  // that is not zero.
  auto first = std::find_if(played.begin(), played.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, played.end()) << "the device played only silence";
  // Rounds down to an even index, the left sample of a stereo frame. If the left one happened to
  // be zero and the first sound is at 1001, the start is 1000.
  auto start = static_cast<std::size_t>(first - played.begin()) & ~std::size_t{1};
  // Also keeps the loop and the tail check below within the file.
  ASSERT_GE(played.size() - start, expected.size());
  float worst = 0;
  // Past the short ramp every start has, the samples are the clip's own.
  for (std::size_t i = 2 * kAudioStartRampFrames; i < expected.size(); ++i)
    worst = std::max(worst, std::abs(played[start + i] - expected[i]));
  EXPECT_LT(worst, 1e-6f) << "the device received the clip's samples unchanged";
  EXPECT_EQ(AudioTesting::Peak({played.begin() + static_cast<std::ptrdiff_t>(start + expected.size()), played.end()}), 0.0f)
      << "and silence after it";
}

TEST(AudioDevice, SamplesOutliveTheirClipsUntilTheAudioThreadLetsGo) {
  Testing::TempDir dir;
  DeviceApp device(dir);
  App app(DeviceOptions(dir));
  Engine::AudioModule::Install(app);
  app.scenes().Register("Sample", [](Scene&) {});
  Scene* scene = app.scenes().LoadScene("Sample", LoadSceneMode::Single);

  std::vector<std::weak_ptr<const PcmData>> samples;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    // Lengths run from 0.05 to 0.20 s, so clips can also end by themselves between the calls
    // below.
    auto clip = AudioTesting::ConstantClip(0.01f, 0.05 + 0.01 * i);
    // Weak references, so the test can see when the samples are freed without delaying it.
    samples.push_back(clip->data());
    auto* source = GameObject::CreateRoot(*scene, "speaker")->AddComponent<AudioSource>();
    // Moving the clip leaves the source, not the test, as its owner.
    source->SetClip(std::move(clip));
    source->SetLoop(i % 2 == 0);
    sources.push_back(source);
  }
  // Starts, restarts, jumps and stops in every frame while the device mixes.
  for (int frame = 0; frame < 120; ++frame) {
    for (int i = 0; i < 16; ++i) {
      AudioSource* s = sources[static_cast<std::size_t>(i)];
      // Shifts the pattern by one per source, so each frame mixes different calls. In frame 0,
      // source 0 plays, source 2 jumps, source 3 changes volume and source 9 stops.
      switch ((frame + i) % 5) {
        case 0: s->Play(); break;
        case 2: s->SetTime(0.02f); break;
        case 3: s->SetVolume(0.5f * static_cast<float>(frame % 3)); break;
        // Only sources whose number is a multiple of 3 are stopped; the others are restarted by
        // Play without a Stop in between.
        case 4: if (i % 3 == 0) s->Stop(); break;
        default: break;
      }
    }
    app.Step(1.0 / 60);
  }
  for (auto* s : sources) s->SetClip(nullptr);  // drops the last owners of the clips
  // The mixing thread may still hold samples at this point, so frames go on until the last
  // reference is gone.
  EXPECT_TRUE(StepUntil(app, [&] {
    return std::all_of(samples.begin(), samples.end(), [](auto& w) { return w.expired(); });
  })) << "every clip's samples are released once the device has stopped using them";
}

}  // namespace
