/*
 * Plays the battle by keys alone, with a fake input feeding the key observer and the opponent
 * switched off. BattleKeyPlay moves a source frame over hands, stock and menu. Submit on a card
 * picks it up and brings out a target frame, and a second Submit tries the move as a drop would.
 * The tests read the frames from BattleKeyPlay and the outcome from the game and the recorder.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/ui/Button.h"
#include "orin/battle/BattleKeyPlay.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/FakeInput.h"
#include "orin/input/SelectionHighlight.h"

namespace BattleTesting {
namespace {

using Engine::KeyCode;
using Orin::SpeedBattles::BattleKeyPlay;

class BattleKeyPlayTest : public BattleScene {
 protected:
  std::shared_ptr<Testing::FakeInput> input = std::make_shared<Testing::FakeInput>();
  BattleKeyPlay* keys = nullptr;

  void SetUp() override {
    Load();
    // Without the opponent, only the keys can change the table between two taps.
    ai->SetEnabled(false);
    Testing::AddObserver(*battle->gameObject().scene(), input, Orin::MakeDefaultKeyAssign());
    keys = battle->gameObject().GetComponentInChildren<BattleKeyPlay>();
    ASSERT_NE(keys, nullptr);
    app->Step(Frame);
  }
  // Holds the key for one frame and then releases it for one. The second step lets the release be
  // seen, so that tapping the same key again counts as a new press.
  void Tap(KeyCode k) {
    input->Press(k);
    app->Step(Frame);
    input->NextFrame();
    input->held.erase(k);
    app->Step(Frame);
  }
  Engine::GameObject* PileObject(int i) { return &battle->discardPiles[static_cast<std::size_t>(i)]->gameObject(); }
  Engine::GameObject* HandObject(int i) { return &battle->allyHands[static_cast<std::size_t>(i)]->gameObject(); }
};

TEST_F(BattleKeyPlayTest, ALegalMoveByKeysIsPlayedLikeADrop) {
  // Ids start at 0 for an ace, so card 5 is a six: it fits the seven (6) on pile 0 but not the
  // nine (8) on pile 1.
  SetTable({{5, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  EXPECT_EQ(keys->source(), nullptr);
  EXPECT_FALSE(keys->sourceFrame->IsShown()) << "nothing is framed until a key is pressed";
  // The first Submit only brings up the frame, the second picks the card up and the third plays
  // it.
  Tap(KeyCode::Return);
  EXPECT_EQ(keys->source(), HandObject(0));
  EXPECT_TRUE(keys->sourceFrame->IsShown());
  Tap(KeyCode::Return);
  ASSERT_TRUE(keys->carrying());
  EXPECT_EQ(keys->target(), PileObject(0)) << "the frame starts on the pile the card fits";
  EXPECT_TRUE(keys->targetFrame->IsShown());
  // The pad's South button submits just as Return does.
  Tap(Engine::GamepadButton::South);
  EXPECT_EQ(PileIds(0), (std::vector<int>{6, 5}));
  EXPECT_FALSE(game().ally.hands[0].has_value());
  EXPECT_EQ(recorder->Count("OnAllyDiscarded"), 1);
  EXPECT_FALSE(keys->carrying());
  EXPECT_FALSE(keys->targetFrame->IsShown());
  EXPECT_FALSE(battle->DraggingCard()->gameObject().activeSelf()) << "the drag ended";
}

TEST_F(BattleKeyPlayTest, AnIllegalMoveIsRefusedAndTheCardCanBePutBack) {
  // 5 of clubs against piles showing 7 and 9.
  SetTable({{4, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  Tap(KeyCode::Space);
  Tap(KeyCode::Space);
  ASSERT_TRUE(keys->carrying());
  Tap(KeyCode::Space);
  EXPECT_TRUE(keys->carrying()) << "refused: still in hand";
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(keys->target(), PileObject(1));
  // A five does not fit the nine either, so the hand and both piles must be unchanged after two
  // refusals.
  Tap(KeyCode::Space);
  EXPECT_EQ(game().ally.hands[0], Card(4));
  EXPECT_EQ(PileIds(0), std::vector<int>{6});
  EXPECT_EQ(PileIds(1), std::vector<int>{8});
  EXPECT_TRUE(recorder->order.empty());
  Tap(KeyCode::Escape);
  EXPECT_FALSE(keys->carrying());
  EXPECT_EQ(keys->source(), HandObject(0));
}

TEST_F(BattleKeyPlayTest, TheStockSpitsAndDrawsAndTheMenuIsReachable) {
  // The opening: nobody can move, so the stock spits onto the player's pile.
  ASSERT_TRUE(game().CanSpit());
  Tap(KeyCode::Return);
  // The frame appears on hand 0; four steps right pass hands 1, 2 and 3 and reach the stock.
  for (int i = 0; i < 4; ++i) Tap(KeyCode::RightArrow);
  EXPECT_EQ(keys->source(), &battle->allyStockPile->gameObject());
  Tap(KeyCode::Return);
  EXPECT_EQ(keys->target(), PileObject(0));
  Tap(KeyCode::Return);
  EXPECT_EQ(recorder->Count("OnSpit"), 1);

  // An empty slot: the stock's frame starts on it, and Submit draws.
  SetTable({{5, -1, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  // The frame is still on the stock after the spit, so one Submit picks up its top card. The stock
  // is listed bottom first, so that card is 2, and it goes to the empty slot 1.
  Tap(KeyCode::Return);
  EXPECT_EQ(keys->target(), HandObject(1));
  Tap(KeyCode::Return);
  EXPECT_EQ(game().ally.hands[1], Card(2));

  // Right of the stock: the menu.
  int retries = 0;
  auto* retry = battle->gameObject().Find("Menu/RetryButton");
  ASSERT_NE(retry, nullptr);
  retry->GetComponent<Engine::Button>()->onClick.AddListener([&retries] { ++retries; });
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(keys->source(), retry);
  Tap(KeyCode::Return);
  EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace BattleTesting
