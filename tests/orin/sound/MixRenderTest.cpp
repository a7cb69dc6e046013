#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SoundTesting.h"
#include "engine/audio/AudioSource.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/SoundManager.h"

using namespace Orin;
using namespace SoundTesting;

namespace {

class MixRenderTest : public SoundTest {};

// Ten seconds of what the player would hear: a streamed looping piece under the music
// manager, effects through the sound manager, the settings' levels and trims on the mixers.
TEST_F(MixRenderTest, TenSecondsOfMusicAndEffectsSoundCleanThroughTheRealMixer) {
  auto mixers = MixerManager::Instance();
  mixers->SetMusicVolume(MixerManager::VolumeToDecibel(0.8f));
  mixers->SetSoundVolume(MixerManager::VolumeToDecibel(1.0f));
  mixers->SetMusicMasterVolume(MixerManager::MusicMasterTrim);
  mixers->SetSoundMasterVolume(MixerManager::SoundMasterTrim);
  auto* services = Root("Services");
  auto* music = MusicManager::Build(*services);
  auto* sounds = SoundManager::Build(*services);

  constexpr double LoopSeconds = 2.5;
  auto clip = Engine::AudioClip::FromBytes("loop", ChordOgg(LoopSeconds), false, Engine::AudioClipLoadType::Streaming);
  clip->LoadAudioData();
  app->RunUntil([&] { return clip->loadState() == Engine::AudioDataLoadState::Loaded; });
  auto effect = Engine::AudioClip::FromBytes("blip", ConstantWav(0.3f, 0.15), true);

  audio->StartCapture();
  music->Play(std::make_shared<Music>("loop", clip), 1);
  for (int frame = 0; frame < 600; ++frame) {
    // Effects in the middle of each round, away from the seams.
    if (frame % 150 == 60 || frame % 150 == 66) sounds->Play(effect, false, std::nullopt);
    app->Step(1.0 / 60);
  }
  const std::vector<float> mixed = audio->TakeCapture();
  Testing::TempDir dir;
  WriteWav(dir.path() / "mix.wav", mixed);
  EXPECT_GT(std::filesystem::file_size(dir.path() / "mix.wav"), 1'900'000u);

  ASSERT_GE(mixed.size() / 2, 9u * 48000);
  double energy = 0;
  for (float s : mixed) energy += static_cast<double>(s) * s;
  EXPECT_GT(std::sqrt(energy / static_cast<double>(mixed.size())), 0.05) << "not silent";
  EXPECT_LT(Peak(mixed), 0.99f) << "below full scale";
  EXPECT_GT(Peak(mixed, 48000 * 1 + 12000, 48000 * 1 + 16000), Peak(mixed, 48000 * 1 + 30000, 48000 * 1 + 34000))
      << "the effects are heard over the music";

  // The music starts on the first mixed frame; each seam is a whole number of rounds on.
  std::size_t start = 0;
  while (start < mixed.size() / 2 && mixed[2 * start] == 0 && mixed[2 * start + 1] == 0) ++start;
  ASSERT_LT(start, 800u);
  auto largestStep = [&](std::size_t from, std::size_t to) {
    float step = 0;
    for (std::size_t i = from; i < to; ++i)
      for (int c = 0; c < 2; ++c) step = std::max(step, std::abs(mixed[2 * i + c] - mixed[2 * (i - 1) + c]));
    return step;
  };
  const auto round = static_cast<std::size_t>(LoopSeconds * 48000);
  // 1.6 to 2.2 s into a round: music only.
  const float within = largestStep(start + 76800, start + 105600);
  for (std::size_t seam = start + round; seam + 480 < mixed.size() / 2; seam += round) {
    const float atSeam = largestStep(seam - 480, seam + 480);
    EXPECT_LT(atSeam, within * 1.5f) << "a jump at the seam " << seam;
    EXPECT_GT(Peak(mixed, seam - 240, seam + 240), 0.1f) << "no gap at the seam " << seam;
  }
}

}  // namespace
