// The commentator on its own: her lines, faces and voices for each notification, the
// half-second throttle, the discard streaks, and the last word.
#include "orin/battle/BroadCaster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/RandomProvider.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/SoundPlayer.h"
#include "support/TestApp.h"

namespace {

using Orin::Portrait;
using Orin::SpeedBattles::BroadCaster;
using Side = BroadCaster::DiscardPlayer;

const bool kScreenlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

class BroadCasterTest : public ::testing::Test {
 protected:
  BroadCasterTest() {
    Engine::AudioModule::Install(*app);
    // A set whose every picture is told apart by its sprite.
    app->resources().Register<Portrait>(Portrait::AssetName, [] {
      auto set = std::make_shared<Portrait>();
      for (auto& image : set->images) image->defaultImage = Engine::Sprite::Create(nullptr, {0, 0, 1, 1});
      return set;
    });
    Orin::RandomProvider::ResetThreadRandom(7);
    Engine::Scene& scene = app.LoadEmptyScene();
    Engine::GameObject* root = Engine::GameObject::CreateRoot(scene, "Battle");
    image = root->CreateChild("Portrait")->AddComponent<Engine::Image>();
    label = root->CreateChild("Comment")->AddComponent<Engine::Label>();
    player = root->CreateChild("Voice")->AddComponent<Orin::SoundPlayer>(Orin::SoundPlayer::ObjectTemplate(nullptr));
    caster = root->AddComponent<BroadCaster>();
    caster->characterImage = image;
    caster->label = label;
    caster->voicePlayer = player;
    SetVoices(1.0f);
    // Lines are judged against real time since start-up; start well past the first half second.
    app->RunFor(1.0, 0.05);
  }

  // Every clip of the given length, named as its field.
  void SetVoices(float seconds) {
    for (const auto& slot : BroadCaster::VoiceSlots()) {
      std::vector<float> samples(static_cast<std::size_t>(seconds * 8000), 0.1f);
      caster->Voice(slot) = Engine::AudioClip::Create(slot.name, samples, 1, 8000);
    }
  }

  // The clip that plays now, or "" when none does.
  std::string Playing() {
    for (Orin::SoundObject* o : player->soundObjects())
      if (o->IsPlaying() && o->Clip()) return o->Clip()->name();
    return "";
  }
  int PlayingCount() {
    int n = 0;
    for (Orin::SoundObject* o : player->soundObjects()) n += o->IsPlaying() ? 1 : 0;
    return n;
  }
  // Which of the sixteen pictures is shown.
  std::string Face() {
    auto portrait = Portrait::Instance();
    for (std::size_t i = 0; i < Portrait::Count; ++i)
      if (portrait->images[i]->Sprite() == image->sprite()) return std::string(Portrait::Names[i]);
    return "";
  }
  void Wait(double seconds) { app->RunFor(seconds, 0.05); }

  Testing::TestApp app;
  Engine::Image* image = nullptr;
  Engine::Label* label = nullptr;
  Orin::SoundPlayer* player = nullptr;
  BroadCaster* caster = nullptr;
};

TEST_F(BroadCasterTest, WithinHalfASecondOnlyAHigherPriorityGetsThrough) {
  caster->OnBattleStart();
  app->Step(0.05);
  EXPECT_EQ(label->text(), "勝負よ！");
  EXPECT_EQ(Face(), "キリッ");
  EXPECT_EQ(Playing(), "voiceStart0");

  Wait(0.3);
  caster->OnSpit();  // same priority: nothing changes, not even the voice
  app->Step(0.05);
  EXPECT_EQ(label->text(), "勝負よ！");
  EXPECT_EQ(Face(), "キリッ");
  EXPECT_EQ(Playing(), "voiceStart0");

  caster->OnDrew();  // lower priority: dropped as well
  EXPECT_EQ(label->text(), "勝負よ！");

  caster->OnEnemyWon();  // higher: her line and her voice cut in
  app->Step(0.05);
  EXPECT_EQ(label->text(), "やったあっ！");
  EXPECT_EQ(Face(), "笑顔");
  EXPECT_EQ(Playing(), "voiceLose0");
  EXPECT_EQ(PlayingCount(), 1);
}

TEST_F(BroadCasterTest, AfterHalfASecondALowerLineShowsButLetsHerVoiceFinish) {
  caster->OnEnemyDiscarded();  // priority 0, a one-second voice
  app->Step(0.05);
  const std::string enemyLine = label->text();
  const std::string enemyVoice = Playing();
  ASSERT_FALSE(enemyVoice.empty());

  Wait(0.25);
  caster->OnAllyDiscarded();  // 0.3 s later at priority -1: dropped
  EXPECT_EQ(label->text(), enemyLine);

  Wait(0.3);
  caster->OnAllyDiscarded();  // 0.6 s after: shown, but silent while her voice goes on
  app->Step(0.05);
  EXPECT_NE(label->text(), enemyLine);
  EXPECT_EQ(Playing(), enemyVoice);
  EXPECT_EQ(PlayingCount(), 1);
  EXPECT_EQ(caster->lastPriority(), -1);

  // Once her voice has ended, the next line at the same priority speaks again.
  Wait(0.6);
  ASSERT_EQ(Playing(), "");
  caster->OnDrew();
  app->Step(0.05);
  EXPECT_TRUE(Playing() == "voiceDraw0" || Playing() == "voiceDraw1") << Playing();
}

// Texts of each streak's set, to tell which set a line came from.
const std::set<std::string> AllyOne = {"むっ", "あっ！"};
const std::set<std::string> AllyThree = {"ふええっ！？", "何か出せる手は…", "やられっぱなしなんて…"};
const std::set<std::string> EnemyThree = {"手も足も\nでないって感じね！", "圧倒的じゃない？", "そこだっ！"};

TEST_F(BroadCasterTest, StreaksCountOnlyTheSidesOwnRunAndASpitDoesNotBreakIt) {
  auto discard = [&](Side side) {
    Wait(0.6);
    side == Side::Ally ? caster->OnAllyDiscarded() : caster->OnEnemyDiscarded();
    return label->text();
  };
  discard(Side::Ally);
  discard(Side::Ally);
  discard(Side::Enemy);
  EXPECT_EQ(AllyOne.count(discard(Side::Ally)), 1u) << "an enemy discard restarts the ally's streak";

  discard(Side::Ally);  // n = 2
  Wait(0.6);
  caster->OnSpit();
  caster->OnDrew();
  EXPECT_EQ(AllyThree.count(discard(Side::Ally)), 1u) << "a spit or a draw leaves the streak alone";

  discard(Side::Enemy);
  discard(Side::Enemy);
  EXPECT_EQ(EnemyThree.count(discard(Side::Enemy)), 1u);

  const std::vector<Side> expected = {Side::Ally, Side::Ally, Side::Enemy, Side::Ally, Side::Ally,
                                      Side::Ally, Side::Enemy, Side::Enemy, Side::Enemy};
  EXPECT_EQ(caster->discardPlayerLog(), expected);
}

TEST_F(BroadCasterTest, TheWinAndLossLinesAlwaysShowAndNothingFollows) {
  struct Case {
    bool allyWon;
    std::string text, face, voice;
  } cases[] = {
      {true, "あうう、\n負けちゃった…", "弱気", "voiceWin0"},
      {false, "やったあっ！", "笑顔", "voiceLose0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    auto* fresh = caster->gameObject().AddComponent<BroadCaster>();
    fresh->voicePlayer = player;
    fresh->characterImage = image;
    fresh->label = label;
    for (const auto& slot : BroadCaster::VoiceSlots()) fresh->Voice(slot) = caster->Voice(slot);
    caster = fresh;
    Wait(1.2);
    caster->OnDisturbed();
    Wait(0.1);
    c.allyWon ? caster->OnAllyWon() : caster->OnEnemyWon();
    app->Step(0.05);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(Face(), c.face);
    EXPECT_EQ(Playing(), c.voice);
    EXPECT_TRUE(caster->finished());

    Wait(1.5);
    caster->OnEnemyDiscarded();
    caster->OnAllyWon();
    caster->OnEnemyWon();
    app->Step(0.05);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(Playing(), "");
  }
}

// What each notification can say: every line of its set, each with its own face and voice.
TEST_F(BroadCasterTest, EachLineComesWithItsOwnFaceAndVoice) {
  SetVoices(0.1f);
  using Said = std::tuple<std::string, std::string, std::string>;  // text, face, voice
  std::map<std::string, std::set<Said>> heard;
  auto note = [&](const std::string& what, auto notify) {
    Wait(0.6);
    notify();
    app->Step(0.05);
    heard[what].insert({label->text(), Face(), Playing()});
  };
  for (int round = 0; round < 40; ++round) {
    note("drew", [&] { caster->OnDrew(); });
    note("disturbed", [&] { caster->OnDisturbed(); });
    // an ally run of four or more, then an enemy run of four or more
    for (int k = 1; k <= 5; ++k) note("ally" + std::to_string(std::min(k, 4)), [&] { caster->OnAllyDiscarded(); });
    for (int k = 1; k <= 5; ++k) note("enemy" + std::to_string(std::min(k, 4)), [&] { caster->OnEnemyDiscarded(); });
  }
  heard["enemy1"].merge(heard["enemy2"]);
  heard.erase("enemy2");

  const std::map<std::string, std::set<Said>> expected = {
      {"drew", {{"さて…", "通常", "voiceDraw0"}, {"さてと…", "通常", "voiceDraw1"}}},
      {"disturbed",
       {{"ああっ、\n邪魔しないでよ！", "驚き", "voiceInterrupt0"}, {"そこに置こうと\n思ってたのに！", "怒る", "voiceInterrupt1"}}},
      {"ally1", {{"むっ", "怒る", "voice不利0"}, {"あっ！", "驚き", "voice不利1"}}},
      {"ally2", {{"ああっ！！", "怒る", "voice不利2"}, {"ああもうっ！", "驚き", "voice不利3"}, {"ええっ！？", "驚き", "voice不利4"}}},
      {"ally3",
       {{"ふええっ！？", "弱気", "voice不利5"},
        {"何か出せる手は…", "弱気", "voice不利6"},
        {"やられっぱなしなんて…", "弱気", "voice不利7"}}},
      {"ally4",
       {{"しゅん…", "弱気", "voice不利8"},
        {"は、速い！", "弱気", "voice不利9"},
        {"うう、\nついていけない…", "弱気", "voice不利10"},
        {"手加減してよぅ…", "弱気", "voice不利11"}}},
      {"enemy1",
       {{"それ！", "キリッ", "voice有利0"},
        {"ここに出せるわね", "通常", "voice有利1"},
        {"どうだ！", "キリッ", "voice有利2"},
        {"ここね！", "キリッ", "voice有利3"},
        {"ていっ！", "キリッ", "voice有利4"}}},
      {"enemy3",
       {{"手も足も\nでないって感じね！", "笑顔", "voice有利5"},
        {"圧倒的じゃない？", "笑顔", "voice有利6"},
        {"そこだっ！", "笑顔", "voice有利7"}}},
      {"enemy4", {{"悪いわね！", "笑顔", "voice有利8"}, {"えいっ！", "笑顔", "voice有利9"}, {"あはは、\n楽しー！", "笑顔", "voice有利10"}}},
  };
  EXPECT_EQ(heard, expected);
}

TEST_F(BroadCasterTest, AMissingVoiceStillChangesHerLineAndFace) {
  caster->voiceStart0 = nullptr;
  caster->OnBattleStart();
  app->Step(0.05);
  EXPECT_EQ(label->text(), "勝負よ！");
  EXPECT_EQ(Face(), "キリッ");
  EXPECT_EQ(Playing(), "");
}

}  // namespace
