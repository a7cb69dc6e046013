// What the player sees move is drawn: frames counted per pointer move and per frame of her
// card's flight, on the manual clock, in the real battle scene.
#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace BattleTesting {
namespace {

class BattleFrames : public BattleScene {
 protected:
  Engine::WindowModule& window() { return Engine::WindowModule::Install(*app); }
  // Steps one frame; true when it drew.
  bool StepDrew() {
    auto before = window().framesDrawn();
    app->Step(Frame);
    return window().framesDrawn() > before;
  }
  void Settle() {
    for (int i = 0; i < 200 && StepDrew();) ++i;
  }
};

// The card follows the pointer over bare felt: each move is one frame drawn, nothing between.
TEST_F(BattleFrames, ADraggedCardDrawsAFramePerPointerMove) {
  Load();
  ai->SetEnabled(false);
  app->Step(Frame);
  Engine::Vector2 from = AllyHand(1);
  pointer.Move(from);
  pointer.Down(from);
  // Out to the bare felt left of the piles, and the hand's hover let go.
  const Engine::Vector2 felt{150, 450};
  pointer.Move({from.x + 40, from.y + 40});
  pointer.Move(felt);
  ASSERT_TRUE(battle->DraggingCard()->gameObject().activeSelf());
  Settle();
  int moves = 0, drawn = 0;
  for (int i = 1; i <= 40; ++i) {
    pointer.Move({felt.x + 7.5f * i, felt.y + 3.75f * i});
    ++moves;
    drawn += StepDrew();
    // A frame with no move draws nothing.
    EXPECT_FALSE(StepDrew()) << "after move " << i;
  }
  EXPECT_EQ(drawn, moves);
  pointer.Up({felt.x + 300, felt.y + 150});
}

// Her card is drawn at every step of its flight from her hand to the pile, not only at its ends.
TEST_F(BattleFrames, HerFlyingCardDrawsEveryFrameOfItsFlight) {
  Load();
  // Her 8 of hearts fits the 7 of clubs.
  SetTable({{39, 40, 41, 42}, {1, 2}, {33, 19, 26, 27}, {28}, {6}, {12}});
  ASSERT_TRUE(RunUntil([&] { return EnemyMovingCard().activeSelf(); }));
  int frames = 0, drawn = 0;
  Engine::Vector3 last = EnemyMovingCard().transform().position();
  int moved = 0;
  while (EnemyMovingCard().activeSelf() && frames < 500) {
    ++frames;
    drawn += StepDrew();
    Engine::Vector3 now = EnemyMovingCard().transform().position();
    moved += now != last;
    last = now;
  }
  ASSERT_GT(frames, 10) << "a flight long enough to see";
  EXPECT_GE(moved, frames - 1);
  EXPECT_EQ(drawn, frames);
}

}  // namespace
}  // namespace BattleTesting
