/*
 * Checks which clip plays after a change to the battle table, using short generated clips
 * registered under the names the game asks for. The opponent is switched off, so only the test's
 * own calls and drags change the table. Each test makes a change, steps a frame so that the sound
 * can start, then asks the sound manager what is playing.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "orin/battle/BattleSounds.h"
#include "orin/sound/InterfaceSounds.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundManager.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattles::BattleSounds;

class BattleSoundsTest : public BattleScene {
 protected:
  void SetUp() override {
    Engine::AudioModule::Install(*app);
    app->resources().Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
    for (auto* name : {BattleSounds::PlaceClip, BattleSounds::DrawClip, BattleSounds::SpitClip, BattleSounds::RefuseClip,
                       Orin::InterfaceSounds::CardPick}) {
      // 4800 samples at 48000 Hz last 0.1 s, so the 20 frames of 10 ms that the tests run later
      // outlast a clip.
      auto clip = Engine::AudioClip::Create(name, std::vector<float>(4800, 0.2f), 1, 48000);
      clips[name] = clip;
      // The loader hands out the same object that clips keeps, so a test can recognise a sound by
      // its pointer.
      app->resources().Register<Engine::AudioClip>(name, [clip] { return clip; });
    }
    Load();
    ai->SetEnabled(false);
    Engine::GameObject* root = battle->gameObject().scene()->FindRoot("SpeedBattle");
    sounds = Orin::SoundManager::Build(*root);
    app->Step(Frame);
  }
  bool Playing(const char* name) { return sounds->IsPlaying(clips[name]); }

  std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
  Orin::SoundManager* sounds = nullptr;
};

TEST_F(BattleSoundsTest, EachSidesMovesSoundOnceEach) {
  // The player's slot 0 fits pile 0 and the enemy's slot 1 fits pile 1, each a 6 onto a 7; both
  // stocks hold cards for the draws below.
  SetTable({{5, 40, 41, 42}, {1, 2}, {26, 18, 28, 29}, {30, 31}, {6}, {19}});
  app->Step(Frame);
  EXPECT_FALSE(sounds->IsPlaying()) << "setting the table is no move";

  battle->OnDroppedHandToDiscardPile(0, 0);  // 6 of clubs onto 7
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::PlaceClip));
  app->RunFrames(20, Frame);
  EXPECT_FALSE(sounds->IsPlaying());

  battle->OnDroppedStockPileToHand(0);
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::DrawClip));
  app->RunFrames(20, Frame);

  // The opponent's moves change the same table.
  ASSERT_TRUE(game().CanDiscardEnemyHand(1, 1));
  game().DiscardEnemyHand(1, 1);  // 6 of diamonds onto 7 of diamonds
  battle->Refresh();
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::PlaceClip));
  app->RunFrames(20, Frame);
  // No Refresh follows this draw: the change in the game alone has to bring the sound.
  game().enemy.Draw(1);
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::DrawClip));
}

TEST_F(BattleSoundsTest, TheSpitHasItsOwnSound) {
  EXPECT_EQ(sounds->soundObjects().size(), 0u) << "the deal is silent";
  // Both sides' spits fall in one frame and must sound as a spit, not as cards being placed.
  game().SpitPileByAlly();
  game().SpitByEnemy();
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::SpitClip));
  EXPECT_FALSE(Playing(BattleSounds::PlaceClip));
}

TEST_F(BattleSoundsTest, ARefusedDropSaysNoOnceAndTheTableStaysSilent) {
  SetTable({{5, 40, 41, 42}, {1, 2}, {26, 18, 28, 29}, {30, 31}, {6}, {19}});
  app->Step(Frame);
  Drag(AllyHand(1), Pile(0));  // the 2 of spades onto the 7 of clubs
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::RefuseClip));
  EXPECT_FALSE(Playing(BattleSounds::PlaceClip));
  int refusals = 0;  // the lift of the card sounds too, as every drag's start does
  for (auto* object : sounds->soundObjects()) refusals += object->Clip() == clips[BattleSounds::RefuseClip] ? 1 : 0;
  EXPECT_EQ(refusals, 1) << "one effect for one refusal";
  app->RunFrames(20, Frame);
  EXPECT_FALSE(sounds->IsPlaying());
  // The refused drop left the table as it was, so the 6 of clubs in slot 0 still fits the 7.
  Drag(AllyHand(0), Pile(0));  // a legal one: the card's own sound, no "no"
  app->Step(Frame);
  EXPECT_TRUE(Playing(BattleSounds::PlaceClip));
  EXPECT_FALSE(Playing(BattleSounds::RefuseClip));
}

}  // namespace
}  // namespace BattleTesting
