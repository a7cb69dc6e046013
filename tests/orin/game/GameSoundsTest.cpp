// The game's own music and effects, loaded by the names the game uses and played through the
// real mixers with the settings at full: every piece and effect is there in the format the
// mixer expects, and the battle's music under a busy run of card sounds stays below full scale
// with the music clearly audible and the cards heard over it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "orin/GameResources.h"
#include "orin/battle/BattleSounds.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/SoundManager.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

const char* const Pieces[] = {GameMusic::Title,       GameMusic::Story, GameMusic::Rivalry, GameMusic::Battle,
                              GameMusic::BattleFinal, GameMusic::Event};

const char* const Effects[] = {
    "sfx/card_pick", "sfx/card_place", "sfx/card_draw", "sfx/spit", "sfx/win", "sfx/lose", "sfx/click",
    "sfx/hover", "sfx/window_open", "sfx/window_close", "sfx/flash", "sfx/card_refuse", "sfx/story/school_chime",
    "sfx/story/crowd", "sfx/story/geta", "sfx/story/wind_chime", "sfx/story/taiko",
    "sfx/story/firework_launch", "sfx/story/firework_burst", "sfx/story/wind", "sfx/story/station_chime",
    "sfx/story/train_arrive", "sfx/story/departure_bell", "sfx/story/train_depart"};

// Level of a stretch of interleaved stereo: frame f lies at samples 2f and 2f + 1, hence the
// doubled bounds. The mean square goes through 10 * log10, so a constant 0.1 gives 0.01 and then
// -20 dB. The tiny 1e-20 turns pure silence into -200 dB instead of minus infinity. toFrame is
// exclusive, must be greater than fromFrame, or the mean divides by zero, and must not pass the
// end of the capture.
double RmsDb(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  double energy = 0;
  for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) energy += static_cast<double>(mixed[i]) * mixed[i];
  return 10 * std::log10(energy / static_cast<double>(2 * (toFrame - fromFrame)) + 1e-20);
}

// Takes the same frame range as RmsDb and looks at both channels together; an empty range gives 0.
float PeakOf(const std::vector<float>& mixed, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) peak = std::max(peak, std::abs(mixed[i]));
  return peak;
}

// The 1-5 kHz band, where a phone's or a laptop's speaker carries sound: two high-pass and two
// low-pass sections (12 dB an octave each way), run over one channel's samples.
std::vector<float> SpeakerBand(const std::vector<float>& mixed) {
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Biquad(bool high, double hz) {
      const double w = 2 * 3.14159265358979 * hz / 48000, c = std::cos(w), alpha = std::sin(w) / (2 * 0.7071);
      const double a0 = 1 + alpha;
      b0 = (high ? (1 + c) / 2 : (1 - c) / 2) / a0;
      b1 = (high ? -(1 + c) : 1 - c) / a0;
      b2 = b0;
      a1 = -2 * c / a0;
      a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
      double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  std::vector<float> band(mixed.size());
  for (int c = 0; c < 2; ++c) {
    Biquad filters[] = {{true, 1000}, {true, 1000}, {false, 5000}, {false, 5000}};
    for (std::size_t i = c; i < mixed.size(); i += 2) {
      double y = mixed[i];
      for (auto& f : filters) y = f(y);
      band[i] = static_cast<float>(y);
    }
  }
  return band;
}

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest() {
    audio = &Engine::AudioModule::Install(*app, {.preloadAudioData = GameResources::PreloadsAudioData});
    GameResources::Register(*app);
    scene = &app.LoadEmptyScene();
  }

  // Loads the clip's data if it is not there yet and steps the app until the state leaves Loading.
  // A failed load ends the wait as well, so a non-null result is no proof of decoded data, and
  // tests that need it check loadState themselves. A null clip is passed straight back.
  std::shared_ptr<Engine::AudioClip> Loaded(std::shared_ptr<Engine::AudioClip> clip) {
    if (clip && clip->loadState() != Engine::AudioDataLoadState::Loaded) {
      clip->LoadAudioData();
      app->RunUntil([&] { return clip->loadState() != Engine::AudioDataLoadState::Loading; });
    }
    return clip;
  }

  // Both volumes at full with the game's master trims, the music and sound players, and the
  // battle's piece, as a battle plays them.
  struct BattleMix {
    MusicManager* music;
    SoundManager* sounds;
    std::shared_ptr<Music> battle;
  };
  BattleMix BattleMixAtFullSettings() {
    auto mixers = MixerManager::Instance();
    mixers->SetMusicVolume(MixerManager::VolumeToDecibel(1));
    mixers->SetSoundVolume(MixerManager::VolumeToDecibel(1));
    mixers->SetMusicMasterVolume(MixerManager::MusicMasterTrim);
    mixers->SetSoundMasterVolume(MixerManager::SoundMasterTrim);
    auto* services = Engine::GameObject::CreateRoot(*scene, "Services");
    return {MusicManager::Build(*services), SoundManager::Build(*services), Engine::Resources::Load<Music>(GameMusic::Battle)};
  }

  Testing::TestApp app;
  Engine::AudioModule* audio = nullptr;
  Engine::Scene* scene = nullptr;
};

TEST_F(GameSoundsTest, EveryPieceAndEffectIsThereAsTheMixerExpects) {
  for (const char* name : Pieces) {
    SCOPED_TRACE(name);
    auto music = Engine::Resources::Load<Music>(name);
    ASSERT_TRUE(music);
    auto clip = Loaded(music->Asset());
    ASSERT_TRUE(clip) << "the piece has its file";
    ASSERT_EQ(clip->loadState(), Engine::AudioDataLoadState::Loaded);
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GE(clip->length(), 60.0f);
    EXPECT_LE(clip->length(), 150.0f);
  }
  for (const char* name : Effects) {
    SCOPED_TRACE(name);
    auto clip = Loaded(Engine::Resources::Load<Engine::AudioClip>(name));
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->loadState(), Engine::AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_LT(clip->length(), std::string(name).ends_with("crowd") || std::string(name).ends_with("wind") ? 40.0f : 20.0f);
  }
}

// The story's effects wait undecoded in scripts the title has made, so they cost no memory
// there; played, one decodes, sounds and is let go once it ends.
TEST_F(GameSoundsTest, StoryEffectsDecodeWhenPlayedAndInterfaceEffectsAreReadyAtOnce) {
  auto click = Engine::Resources::Load<Engine::AudioClip>("sfx/click");
  auto geta = Engine::Resources::Load<Engine::AudioClip>("sfx/story/geta");
  ASSERT_TRUE(click && geta);
  EXPECT_EQ(click->loadState(), Engine::AudioDataLoadState::Loaded);
  EXPECT_EQ(geta->loadState(), Engine::AudioDataLoadState::Unloaded);

  // Neither clip goes through Loaded here, since that would decode it and spoil the check of the
  // state the catalogue leaves it in.
  auto* sounds = SoundManager::Build(*Engine::GameObject::CreateRoot(*scene, "Services"));
  audio->StartCapture();
  sounds->Play(geta, false, std::nullopt);
  ASSERT_TRUE(app->RunUntil([&] { return !sounds->IsPlaying(); }, 60 * 20));
  // One more frame runs after the sound has ended, before the capture is taken and the clip's
  // release is checked.
  app->RunFrames(1);
  const std::vector<float> mixed = audio->TakeCapture();
  EXPECT_GT(PeakOf(mixed, 0, mixed.size() / 2), 0.05f) << "it was heard";
  EXPECT_EQ(geta->loadState(), Engine::AudioDataLoadState::Unloaded) << "released once nothing plays it";
}

TEST_F(GameSoundsTest, TheBattleMusicUnderBusyCardSoundsMixesCleanAtFullSettings) {
  const BattleMix mix = BattleMixAtFullSettings();
  MusicManager* music = mix.music;
  SoundManager* sounds = mix.sounds;
  const std::shared_ptr<Music>& battle = mix.battle;
  ASSERT_TRUE(battle && Loaded(battle->Asset()));
  std::vector<std::shared_ptr<Engine::AudioClip>> cards;
  for (const char* name : {"sfx/card_place", "sfx/card_draw", "sfx/spit", "sfx/card_pick"})
    cards.push_back(Loaded(Engine::Resources::Load<Engine::AudioClip>(name)));
  for (const auto& clip : cards) ASSERT_TRUE(clip);

  audio->StartCapture();
  music->Play(battle, 1);
  // Four seconds of music alone, then six of both players slapping cards down fast.
  for (int frame = 0; frame < 600; ++frame) {
    if (frame >= 240 && frame % 9 == 0) sounds->Play(cards[(frame / 9) % cards.size()], false, std::nullopt);
    app->Step(1.0 / 60);
  }
  const std::vector<float> mixed = audio->TakeCapture();
  ASSERT_GE(mixed.size() / 2, 9u * 48000);

  const double musicDb = RmsDb(mixed, 48000, 4 * 48000);
  EXPECT_GT(musicDb, -32.0) << "the music is clearly there";
  EXPECT_LT(musicDb, -18.0) << "the music sits under the voice and the effects";
  EXPECT_LT(PeakOf(mixed, 0, mixed.size() / 2), 0.9f) << "no clipping, with headroom";
  EXPECT_GT(RmsDb(mixed, 5 * 48000, 9 * 48000), musicDb + 1.5) << "the cards are heard over the music";
}

// Every piece and effect started from its beginning through the mixer, as the game starts
// them: whatever the file's first sample is (a loop's first round opens mid-waveform), the
// sound rises from silence instead of jumping out of it with a click.
TEST_F(GameSoundsTest, EveryPieceAndEffectStartsWithoutAClick) {
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  for (const char* name : Pieces)
    clips.push_back(Engine::Resources::Load<Music>(name)->Asset());
  for (const char* name : Effects) clips.push_back(Engine::Resources::Load<Engine::AudioClip>(name));
  for (auto& clip : clips) {
    ASSERT_TRUE(clip && Loaded(clip));
    SCOPED_TRACE(clip->name());
    auto* object = Engine::GameObject::CreateRoot(*scene, "Start");
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    audio->StartCapture();
    source->Play();
    app->RunFrames(2);
    const std::vector<float> mixed = audio->TakeCapture();
    source->Stop();
    app->RunFrames(1);  // its fade-out is over before the next starts
    ASSERT_GT(mixed.size(), 2u * 480);
    EXPECT_LT(std::max(std::abs(mixed[0]), std::abs(mixed[1])), 0.005f) << "a jump out of silence";
    EXPECT_GT(PeakOf(mixed, 0, 480), 0.0f) << "and yet it starts at once";
  }
}

// The festival's crowd is a crowd all the way round its loop: no swell, no lull.
TEST_F(GameSoundsTest, TheCrowdKeepsAnEvenDensityAcrossItsLoop) {
  auto crowd = Loaded(Engine::Resources::Load<Engine::AudioClip>("sfx/story/crowd"));
  ASSERT_TRUE(crowd);
  EXPECT_GE(crowd->length(), 30.0f);
  EXPECT_LE(crowd->length(), 40.0f);
  auto* sounds = SoundManager::Build(*Engine::GameObject::CreateRoot(*scene, "Services"));
  audio->StartCapture();
  sounds->Play(crowd, true, std::nullopt);
  const auto round = static_cast<std::size_t>(crowd->samples());
  app->RunFor(crowd->length() + 0.5, 0.1);
  const std::vector<float> mixed = audio->TakeCapture();
  ASSERT_GT(mixed.size() / 2, round);
  std::size_t start = 0;
  while (start < mixed.size() / 2 && mixed[2 * start] == 0 && mixed[2 * start + 1] == 0) ++start;
  const double mean = RmsDb(mixed, start, start + round);
  double lowest = 0, highest = -200;
  for (std::size_t at = start; at + 4800 <= start + round; at += 4800) {
    const double db = RmsDb(mixed, at, at + 4800);
    lowest = std::min(lowest, db - mean);
    highest = std::max(highest, db - mean);
  }
  EXPECT_GT(lowest, -3.0) << "a lull in the crowd";
  EXPECT_LT(highest, 3.0) << "a swell in the crowd";
}

// A card laid on the table cuts through the battle's music where a small speaker plays:
// its crack in the 1-5 kHz band stands clear of the music's level in that band.
TEST_F(GameSoundsTest, TheCardsEdgeClearsTheBattleMusicOnSmallSpeakers) {
  const BattleMix mix = BattleMixAtFullSettings();
  MusicManager* music = mix.music;
  SoundManager* sounds = mix.sounds;
  const std::shared_ptr<Music>& battle = mix.battle;
  ASSERT_TRUE(battle && Loaded(battle->Asset()));
  auto card = Loaded(Engine::Resources::Load<Engine::AudioClip>(SpeedBattles::BattleSounds::PlaceClip));
  ASSERT_TRUE(card);

  audio->StartCapture();
  music->Play(battle, 1);
  app->RunFor(12.0, 1.0 / 60);
  const std::vector<float> musicBand = SpeakerBand(audio->TakeCapture());
  music->Stop();
  app->RunFor(0.5, 1.0 / 60);
  audio->StartCapture();
  sounds->Play(card, false, std::nullopt);
  app->RunFor(0.3, 1.0 / 60);
  const std::vector<float> cardBand = SpeakerBand(audio->TakeCapture());

  const double musicDb = RmsDb(musicBand, 48000, 12 * 48000 - 4800);
  double cardDb = -200;
  for (std::size_t at = 0; at + 960 <= cardBand.size() / 2; at += 96) cardDb = std::max(cardDb, RmsDb(cardBand, at, at + 960));
  EXPECT_GT(cardDb, musicDb + 3.0) << "the card's loudest 20 ms in the band against the music's level in it";
}

// Each looping piece and ambience played across its seam by a looping source, as the game
// loops them: the end runs into the start with no step larger than the sound's own, no gap
// and no jump in level.
TEST_F(GameSoundsTest, TheLoopsRunOverTheirSeamsWithoutAClickGapOrJump) {
  std::vector<std::shared_ptr<Engine::AudioClip>> loops;
  for (const char* name : Pieces)
    loops.push_back(Engine::Resources::Load<Music>(name)->Asset());
  for (const char* name : {"sfx/story/crowd", "sfx/story/wind"}) loops.push_back(Engine::Resources::Load<Engine::AudioClip>(name));
  for (auto& clip : loops) {
    ASSERT_TRUE(clip && Loaded(clip));
    SCOPED_TRACE(clip->name());
    ASSERT_EQ(clip->frequency(), 48000);
    auto* object = Engine::GameObject::CreateRoot(*scene, "Loop");
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    constexpr std::int64_t Before = 24000;  // half a second before the seam
    source->SetTime(static_cast<float>(clip->samples() - Before) / 48000.0f);
    audio->StartCapture();
    source->Play();
    app->RunFrames(75);
    const std::vector<float> mixed = audio->TakeCapture();
    source->Stop();
    std::size_t start = 0;
    while (start < mixed.size() / 2 && mixed[2 * start] == 0 && mixed[2 * start + 1] == 0) ++start;
    const std::size_t seam = start + static_cast<std::size_t>(Before);
    ASSERT_LT(seam + 12000, mixed.size() / 2);
    auto largestStep = [&](std::size_t from, std::size_t to) {
      float step = 0;
      for (std::size_t i = from; i < to; ++i)
        for (int c = 0; c < 2; ++c) step = std::max(step, std::abs(mixed[2 * i + c] - mixed[2 * (i - 1) + c]));
      return step;
    };
    const float within = std::max(largestStep(seam - 12000, seam - 480), largestStep(seam + 480, seam + 12000));
    EXPECT_LT(largestStep(seam - 48, seam + 48), within) << "a click at the seam";
    const double before = RmsDb(mixed, seam - 4800, seam), after = RmsDb(mixed, seam, seam + 4800);
    EXPECT_GT(before, -45.0) << "sound up to the seam";
    EXPECT_GT(after, -45.0) << "sound straight after it";
    EXPECT_LT(std::abs(before - after), 8.0) << "a jump in level";
  }
}

}  // namespace
}  // namespace Orin
