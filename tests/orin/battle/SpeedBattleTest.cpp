/*
 * Plays the battle scene through simulated pointer drags and checks the game state, the card views
 * and the announcements that a recorder hears. Most tests load a battle with the opponent switched
 * off, lay out a known table with SetTable and drag a card onto a slot or pile. SetTable takes the
 * player's slots, the player's stock, the enemy's slots, the enemy's stock, pile 0 and pile 1,
 * with -1 for an empty slot and the last stock card on top. Later tests let the automatic player
 * finish a whole game and count coloured pixels in a drawn frame.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "orin/battle/CardReturn.h"

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace BattleTesting {
namespace {

using Orin::SpeedBattle;

class SpeedBattleTest : public BattleScene {
 protected:
  void SetUp() override {
    Load();
    ai->SetEnabled(false);  // the opponent stays out of the player's tests
    // This first frame comes after the switch-off, so no test starts with an opponent's move
    // already under way.
    app->Step(Frame);
  }
  // Gives nullopt when the label is gone or hidden by itself or a parent, so a leftover text on a
  // hidden label does not count as a hint.
  std::optional<std::string> Hint() {
    Engine::Label* label = battle->helpLabel.Get();
    if (!label || !label->gameObject().activeInHierarchy()) return std::nullopt;
    return label->text();
  }
};

TEST_F(SpeedBattleTest, OpeningSpitOnlyOntoThePlayersPile) {
  EXPECT_EQ(Hint(), std::string(SpeedBattle::SpitHint));
  // Both tops are read before the drag, because the spit takes them off their stocks.
  const int allyTop = game().ally.stockPile.back().id();
  const int enemyTop = game().enemy.stockPile.back().id();

  Drag(AllyStock(), Pile(1));  // the enemy's side: nothing
  EXPECT_TRUE(PileIds(0).empty());
  EXPECT_TRUE(PileIds(1).empty());
  Drag(AllyStock(), AllyHand(2));  // a slot that holds a card: nothing
  EXPECT_EQ(game().ally.stockPile.size(), 22u);
  EXPECT_EQ(recorder->Count("OnSpit"), 0);

  // One drop plays both halves of the spit: the enemy's top card lands on pile 1 although her AI
  // is disabled, and the pair is announced once.
  Drag(AllyStock(), Pile(0));
  EXPECT_EQ(PileIds(0), std::vector<int>{allyTop});
  EXPECT_EQ(PileIds(1), std::vector<int>{enemyTop});
  EXPECT_EQ(recorder->Count("OnSpit"), 1);
  // The piles now show the two cards.
  EXPECT_EQ(battle->discardPiles[0]->Card(), Card(allyTop));
  EXPECT_EQ(battle->discardPiles[1]->image()->sprite(), battle->discardPiles[1]->fronts[static_cast<std::size_t>(enemyTop)]);
}

TEST_F(SpeedBattleTest, DragShowsTheCardUnderThePointerAndHidesItAfter) {
  Engine::Image* dragging = battle->DraggingCard();
  EXPECT_FALSE(dragging->gameObject().activeSelf());
  Engine::Vector2 from = AllyHand(1), to{700, 420};
  pointer.Move(from);
  pointer.Down(from);
  pointer.Move({from.x + 40, from.y + 40});
  pointer.Move(to);
  EXPECT_TRUE(dragging->gameObject().activeSelf());
  EXPECT_EQ(dragging->sprite(), battle->allyHands[1]->image()->sprite());
  EXPECT_NEAR(dragging->transform().position().x, to.x, 0.5);
  EXPECT_NEAR(dragging->transform().position().y, to.y, 0.5);
  pointer.Up(to);
  // Let go beside every pile: it slides home without a shake, then hides.
  app->RunFor(Orin::SpeedBattles::CardReturn::SlideSeconds + 2 * Frame, Frame);
  EXPECT_FALSE(dragging->gameObject().activeSelf());
  // A drop that hits no pile does not count as a refusal.
  EXPECT_EQ(battle->refusals(), 0u);
}

TEST_F(SpeedBattleTest, IllegalDropIsRefusedSilently) {
  // 5 of clubs against piles showing 7 and 9.
  SetTable({{4, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  // Rank 5 is two away from the 7 and four from the 9, so neither pile takes it. The second drag
  // relies on the first refusal having left the card in slot 0.
  for (int pile = 0; pile < 2; ++pile) Drag(AllyHand(0), Pile(pile));
  EXPECT_EQ(game().ally.hands[0], Card(4));
  EXPECT_EQ(PileIds(0), std::vector<int>{6});
  EXPECT_EQ(PileIds(1), std::vector<int>{8});
  EXPECT_EQ(battle->allyHands[0]->Card(), Card(4));
  EXPECT_TRUE(recorder->order.empty());
}

TEST_F(SpeedBattleTest, LegalDropNotifiesBeforeTheCardMoves) {
  SetTable({{5, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  // Stays empty if the announcement never comes, which the check below would then report.
  std::optional<int> topWhenHeard;
  recorder->onHeard = [&](const std::string& name) {
    if (name == "OnAllyDiscarded") topWhenHeard = game().discardPiles[0].back().id();
  };
  Drag(AllyHand(0), Pile(0));  // 6 of clubs onto 7
  // Id 6 is the 7 that was there before the drop, so listeners still see the old pile; the 6 of
  // clubs (id 5) is on it only afterwards.
  EXPECT_EQ(topWhenHeard, 6);
  EXPECT_EQ(PileIds(0), (std::vector<int>{6, 5}));
  EXPECT_FALSE(game().ally.hands[0].has_value());
  EXPECT_EQ(battle->allyHands[0]->image()->sprite(), battle->emptySlot);
}

TEST_F(SpeedBattleTest, SpitWithoutStockTakesAnyCardOntoEitherPile) {
  for (int pile = 0; pile < 2; ++pile) {
    SCOPED_TRACE(pile);
    // Nobody can move; the player has only an ace left, the enemy has stock.
    SetTable({{-1, 0, -1, -1}, {}, {26, 27, 28, 29}, {16, 22}, {6}, {19}});
    // The ace cannot go on a 7 by the rank rule, and the enemy's ace to 4 do not fit either. The
    // player's empty slots are no draw without stock, so a spit is the only move.
    ASSERT_TRUE(game().CanSpit());
    // Each round counts its own announcements; the first round's spit must not add to the
    // second's.
    recorder->heard.clear();
    Drag(AllyHand(1), Pile(pile));
    EXPECT_FALSE(game().ally.hands[1].has_value());
    const auto& target = game().discardPiles[static_cast<std::size_t>(pile)];
    // On pile 1 the enemy's card lands on top of the player's.
    EXPECT_EQ(target[target.size() - (pile == 1 ? 2 : 1)], Card(0)) << "placed whatever its rank";
    // The player's half is placed first. Dropping on pile 0 gives {6, 0} and {19, 22}; dropping on
    // pile 1 gives {19, 0, 22}, which puts the ace second from the top.
    EXPECT_EQ(game().discardPiles[1].back(), Card(22)) << "the enemy spits onto pile 1";
    EXPECT_EQ(recorder->Count("OnSpit"), 1);
    EXPECT_EQ(recorder->Count("OnAllyDiscarded"), 0);
  }
}

TEST_F(SpeedBattleTest, HintLineHasThreeStates) {
  struct Case {
    const char* what;
    Table table;
    std::optional<std::string> hint;
  };
  // Id 20 is an 8, so ace to 4 against 2 to 5 is stuck. A king (id 12) on pile 1 lets the player's
  // ace go in the third case. In the last the player can do nothing, but the enemy's ace (id 26)
  // fits the king, so no spit is due and the line stays hidden.
  const Case cases[] = {
      {"stuck: spit", {{0, 1, 2, 3}, {5}, {27, 28, 29, 30}, {40 - 26}, {20}, {20}}, std::string(SpeedBattle::SpitHint)},
      {"an empty slot and stock", {{-1, 1, 2, 3}, {5}, {27, 28, 29, 30}, {14}, {20}, {20}}, std::string(SpeedBattle::DrawHint)},
      {"a card to play", {{0, 1, 2, 3}, {5}, {27, 28, 29, 30}, {14}, {20}, {12}}, std::nullopt},
      {"an empty slot without stock", {{-1, 1, 2, 3}, {}, {26, 28, 29, 30}, {14}, {20}, {12}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable(c.table);
    EXPECT_EQ(Hint(), c.hint);
  }
}

TEST_F(SpeedBattleTest, StockOntoAnEmptySlotDraws) {
  SetTable({{-1, 1, 2, 3}, {5, 7}, {27, 28, 29, 30}, {14}, {20}, {12}});
  Drag(AllyStock(), AllyHand(0));
  EXPECT_EQ(game().ally.hands[0], Card(7));
  EXPECT_EQ(battle->allyHands[0]->Card(), Card(7));
  // The stock view already holds its new top card, the 5, but keeps showing the back.
  EXPECT_EQ(battle->allyStockPile->Card(), Card(5));
  EXPECT_EQ(battle->allyStockPile->image()->sprite(), battle->allyStockPile->back);
  Drag(AllyStock(), AllyHand(0));  // now full: nothing
  EXPECT_EQ(game().ally.stockPile.size(), 1u);
}

TEST_F(SpeedBattleTest, EmptyPlacesCancelTheirDrag) {
  SetTable({{-1, 1, 2, 3}, {}, {27, 28, 29, 30}, {14}, {20}, {12}});
  // Slot 0 and the stock are both empty here, so a press on either must pick up nothing, even when
  // the pointer is released over a pile.
  for (auto from : {AllyHand(0), AllyStock()}) {
    pointer.Move(from);
    pointer.Down(from);
    pointer.Move({from.x + 50, from.y + 120});
    EXPECT_FALSE(battle->DraggingCard()->gameObject().activeSelf());
    pointer.Up(Pile(1));
  }
  EXPECT_EQ(PileIds(1), std::vector<int>{12});
}

TEST_F(SpeedBattleTest, FinishRunsOnceAndTheAllyWinsWithTheLastCard) {
  SetTable({{-1, -1, 5, -1}, {}, {27, 28, 29, 30}, {14}, {6}, {12}});
  Drag(AllyHand(2), Pile(0));
  // The extra frames give a repeated finish time to show up as a second announcement.
  app->RunFrames(30, Frame);
  EXPECT_EQ(game().Result(), Game::ResultType::AllyWin);
  EXPECT_TRUE(battle->finished);
  EXPECT_EQ(recorder->Count("OnAllyWon"), 1);
  EXPECT_EQ(recorder->Count("OnEnemyWon"), 0);
}

TEST_F(SpeedBattleTest, FinishIsSkippedWhenTheSceneIsAlreadyLeaving) {
  // Set before the table changes, so that no frame can see the player's empty side with the flag
  // still clear.
  battle->finished = true;  // retry or quit chosen
  SetTable({{-1, -1, -1, -1}, {}, {27, 28, 29, 30}, {14}, {6}, {12}});
  app->RunFrames(5, Frame);
  EXPECT_EQ(recorder->Count("OnAllyWon"), 0);
}

TEST_F(SpeedBattleTest, EnemyWinIsAnnounced) {
  SetTable({{0, 1, 2, 3}, {5}, {-1, -1, -1, -1}, {}, {6}, {12}});
  // Nobody drags anything: running frames is enough for the scene to notice the enemy's empty
  // side.
  app->RunFrames(3, Frame);
  EXPECT_EQ(recorder->Count("OnEnemyWon"), 1);
  EXPECT_EQ(recorder->Count("OnAllyWon"), 0);
}

TEST_F(SpeedBattleTest, AutoPlayerMakesOneQuietMovePerFrame) {
  ai->SetEnabled(true);  // without her the table jams: only she can empty her slots
  battle->autoPlayer->SetEnabled(true);
  app->clock().SetTimeScale(10);  // her waits pass quickly; the player's pace is per frame
  // Maps each card id to its place: 0 to 3 for a player's slot, 10 for the player's stock, 20 for
  // either pile, and -1 for cards the enemy still holds. Comparing two maps shows which cards
  // moved in a frame.
  auto where = [&] {
    std::vector<int> w(52, -1);
    for (std::size_t i = 0; i < 4; ++i)
      if (auto c = game().ally.hands[i]) w[static_cast<std::size_t>(c->id())] = static_cast<int>(i);
    for (Card c : game().ally.stockPile) w[static_cast<std::size_t>(c.id())] = 10;
    for (std::size_t p = 0; p < 2; ++p)
      for (Card c : game().discardPiles[p]) w[static_cast<std::size_t>(c.id())] = 20;
    return w;
  };
  int frames = 0, moves = 0;
  // The frame limit ends a jammed game, which then fails the result check instead of looping
  // forever.
  while (!game().Result() && frames < 5000) {
    auto before = where();
    app->Step(Frame);
    ++frames;
    auto after = where();
    int moved = 0;
    // Only the clubs and spades are compared, since the enemy's red cards may move in the same
    // frame.
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51})
      moved += before[static_cast<std::size_t>(id)] != after[static_cast<std::size_t>(id)] ? 1 : 0;
    EXPECT_LE(moved, 1) << "frame " << frames;
    moves += moved;
  }
  // The streamed text is built only if the check fails; it dumps both sides and the pile tops of
  // the jammed table.
  EXPECT_EQ(game().Result(), Game::ResultType::AllyWin) << [&] {
    std::string d = "heard " + std::to_string(recorder->order.size()) + " enabled " + std::to_string(ai->isActiveAndEnabled()) + " processing " + std::to_string(ai->processing()) + " spit " + std::to_string(game().CanSpit());
    for (auto& h : game().enemy.hands) d += " e" + std::to_string(h ? h->id() : -1);
    for (auto& h : game().ally.hands) d += " a" + std::to_string(h ? h->id() : -1);
    d += " piles " + std::to_string(PileIds(0).back()) + " " + std::to_string(PileIds(1).back());
    return d;
  }();
  // A stock card that is drawn and then played counts twice, so 26 is a lower bound.
  EXPECT_GE(moves, 26);  // every card of the player left the stock or a slot
  EXPECT_EQ(recorder->Count("OnAllyDiscarded"), 0);
  // A new game can only open with a spit, so a count of zero shows that the automatic player's
  // moves are made without announcements.
  EXPECT_EQ(recorder->Count("OnSpit"), 0);
}

class AutoButtonTest : public BattleScene, public ::testing::WithParamInterface<int> {};

TEST_P(AutoButtonTest, ShownFromTheFourthAttempt) {
  Load(0, GetParam());
  app->Step(Frame);
  EXPECT_EQ(battle->loseCount, GetParam());
  EXPECT_EQ(battle->autoButton->gameObject().activeSelf(), GetParam() > 2);
  EXPECT_FALSE(battle->autoPlayer->enabled());
  EXPECT_FALSE(SpeedBattle::builder.has_value()) << "the hand-over is cleared once read";
}
// 2 and 3 lie on either side of the limit: three losses make the next battle the fourth attempt.
INSTANTIATE_TEST_SUITE_P(LoseCounts, AutoButtonTest, ::testing::Values(0, 1, 2, 3, 7));

TEST_F(SpeedBattleTest, HoveredCardsGrowAndShrinkBack) {
  Engine::Transform& slot = battle->allyHands[3]->transform();
  pointer.Move(AllyHand(3));
  // Twelve frames must be enough for the growth to finish, as the tolerance leaves no room for a
  // scale still on its way.
  app->RunFrames(12, Frame);
  EXPECT_NEAR(slot.localScale().x, 1.1f, 1e-4);
  pointer.Move({100, 600});
  app->RunFrames(12, Frame);
  EXPECT_NEAR(slot.localScale().x, 1.0f, 1e-4);
}

}  // namespace
}  // namespace BattleTesting

namespace BattleTesting {
namespace {

// Counts pixels of the last drawn frame inside a canvas rectangle that pass a test.
int CountPixels(SDL_Surface* frame, Engine::Rect canvas, const std::function<bool(int, int, int)>& test) {
  // Rectangles are given on a 1920 by 1080 canvas and scaled to the real frame size. They must lie
  // inside the canvas, because nothing clips them here.
  const float sx = static_cast<float>(frame->w) / 1920, sy = static_cast<float>(frame->h) / 1080;
  int count = 0;
  const int x0 = static_cast<int>(canvas.x * sx), x1 = static_cast<int>((canvas.x + canvas.width) * sx);
  // Canvas y grows upwards from the bottom while pixel rows run downwards. In a frame 1080 high, a
  // rectangle at y 75 with height 220 covers rows 785 to 1004.
  const int y0 = static_cast<int>((1080 - canvas.y - canvas.height) * sy), y1 = static_cast<int>((1080 - canvas.y) * sy);
  for (int y = y0; y < y1; ++y) {
    // Rows are stepped by pitch in bytes, which can be more than the width times four.
    auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = row + x * 4;
      count += test(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return count;
}

TEST_F(SpeedBattleTest, TableShowsRedCardsAboveAndBlackCardsBelow) {
  app->Step(Frame);
  SDL_Surface* frame = Engine::WindowModule::Current()->ReadPixels();
  ASSERT_NE(frame, nullptr);
  // The three colour ranges do not overlap, so blended pixels at the edges of a shape mostly fall
  // into none of them. The small upper limits below leave room for a few strays.
  auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 100; };
  auto ink = [](int r, int g, int b) { return r < 50 && g < 50 && b < 50; };
  auto paper = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  const Engine::Rect enemyRow{450, 790, 740, 220}, allyRow{450, 75, 740, 220}, centre{620, 430, 400, 230};
  // Four faces in each row: plenty of card paper, and each side in its own colour.
  EXPECT_GT(CountPixels(frame, enemyRow, paper), 2000);
  EXPECT_GT(CountPixels(frame, allyRow, paper), 2000);
  EXPECT_GT(CountPixels(frame, enemyRow, red), 300);
  EXPECT_LT(CountPixels(frame, enemyRow, ink), 20);
  EXPECT_GT(CountPixels(frame, allyRow, ink), 300);
  EXPECT_LT(CountPixels(frame, allyRow, red), 20);
  // The centre piles start empty: outlines only, no card paper.
  EXPECT_LT(CountPixels(frame, centre, paper), 50);
  // The surface belongs to the caller, so the test frees it.
  SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace BattleTesting
