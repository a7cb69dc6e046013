// What the table tells a player while playing: which places take the carried card, why a
// drop was refused, and how many cards each side has left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "TestTexts.h"
#include "engine/ui/Label.h"
#include "orin/battle/BattleKeyPlay.h"
#include "orin/battle/CardReturn.h"
#include "orin/battle/DropRules.h"
#include "orin/battle/TableGlow.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/FakeInput.h"
#include "orin/localization/LocalizationKey.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattle;
using Orin::SpeedBattles::CardReturn;
using Orin::SpeedBattles::DropPlace;
using Orin::SpeedBattles::Refusal;
using Orin::SpeedBattles::TableGlow;

// Clubs 0-12 and spades 39-51 are the player's (ace first), hearts 26-38 and diamonds 13-25
// hers. Piles showing the 7 and the 9 of clubs; her cards fit neither.
const Table OneFits{{5, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}};      // 6♣ fits the 7
const Table Stuck{{4, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}};        // nobody can play
const Table EmptySlot{{5, -1, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}};    // one slot to fill
const Table StuckNoStock{{4, 40, 41, 42}, {}, {26, 27, 28, 29}, {30}, {6}, {8}};     // any card goes

class BattleFeelTest : public BattleScene {
 protected:
  void SetUp() override {
    UseTexts({"Battle.Refused.NotNeighbour", "Battle.Refused.PilesEmpty", "Battle.Refused.Stuck",
              "Battle.Refused.SpitOwnPile", "Battle.Refused.NotStuck", "Battle.Refused.SlotTaken"});
    Load();
    ai->SetEnabled(false);
    app->Step(Frame);
    glow = battle->gameObject().GetComponent<TableGlow>();
    ASSERT_NE(glow, nullptr);
  }
  // Picks the card up with the pointer and holds it over the felt, away from every place.
  void Lift(Engine::Vector2 from) {
    pointer.Move(from);
    pointer.Down(from);
    pointer.Move({from.x + 30, from.y + 60});
    pointer.Move(Felt);
    app->Step(Frame);
  }
  void LetGo() {
    pointer.Up(Felt);
    app->RunFor(0.5, Frame);
  }
  std::string Lights() {
    std::string out;
    for (int p = 0; p < 2; ++p) out += Mark(DropPlace::Pile(p), glow->pileGlows[static_cast<std::size_t>(p)].Get());
    out += '|';
    for (int s = 0; s < 4; ++s) out += Mark(DropPlace::Slot(s), glow->slotGlows[static_cast<std::size_t>(s)].Get());
    return out;
  }
  // '*' lit (and its glow shown), '.' dimmed, ' ' neither.
  char Mark(DropPlace place, Engine::Image* glowImage) {
    const bool lit = glow->Lit(place), dim = glow->Dimmed(place);
    EXPECT_EQ(glowImage->gameObject().activeSelf(), lit);
    EXPECT_FALSE(lit && dim);
    return lit ? '*' : dim ? '.' : ' ';
  }
  std::string Hint() {
    Engine::Label* label = battle->helpLabel.Get();
    return label->gameObject().activeInHierarchy() ? label->text() : "";
  }
  static std::string ReasonText(Refusal r) { return Orin::LocalizationKey(Orin::SpeedBattles::RefusalHintKey(r)).Localize(); }
  std::string Count(const Engine::Ref<Engine::Label>& label) { return label->text(); }
  bool BadgeShown(const Engine::Ref<Engine::Label>& label) {
    return label->gameObject().activeInHierarchy();
  }

  static constexpr Engine::Vector2 Felt{200, 560};
  TableGlow* glow = nullptr;
};

TEST_F(BattleFeelTest, ACarriedCardLightsThePlacesThatTakeItAndDimsTheOthers) {
  struct Case {
    const char* what;
    std::optional<Table> table;  // none: the opening deal
    int hand;                    // -1: the stock
    const char* lights;          // piles 0 1 | slots 0-3
  };
  const std::vector<Case> cases = {
      {"opening deal: a hand card goes nowhere", std::nullopt, 0, "..|    "},
      {"opening deal: the stock only onto the player's pile", std::nullopt, -1, "*.|...."},
      {"a card one below the 7", OneFits, 0, "*.|    "},
      {"a card that fits neither", OneFits, 1, "..|    "},
      {"the stock while someone can play", OneFits, -1, "..|...."},
      {"the stock into the empty slot, no spit", EmptySlot, -1, "..|.*.."},
      {"stuck: the stock onto the player's pile", Stuck, -1, "*.|...."},
      {"stuck: a hand card waits for the spit", Stuck, 0, "..|    "},
      {"stuck without stock: any card onto either pile", StuckNoStock, 2, "**|    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.table) SetTable(*c.table);
    EXPECT_EQ(Lights(), "  |    ") << "nothing glows while nothing is carried";
    Lift(c.hand < 0 ? AllyStock() : AllyHand(c.hand));
    EXPECT_EQ(Lights(), c.lights);
    LetGo();
    EXPECT_EQ(Lights(), "  |    ");
    EXPECT_EQ(battle->allyHands[0]->image()->color(), Engine::Color::white()) << "nothing stays dimmed";
  }
}

TEST_F(BattleFeelTest, ARefusedDropShakesGoesHomeAndSaysWhy) {
  SetTable(OneFits);
  const std::string usual = Hint();
  Drag(AllyHand(1), Pile(0));  // the 2 of spades onto the 7
  EXPECT_EQ(game().ally.hands[1], Card(40)) << "the card stays the player's";
  EXPECT_EQ(PileIds(0), std::vector<int>{6});
  EXPECT_EQ(battle->refusals(), 1u);
  EXPECT_EQ(Hint(), ReasonText(Refusal::NotNeighbour));
  EXPECT_TRUE(recorder->order.empty()) << "her commentary is unchanged: nothing to say";

  // The card shakes where it was let go, then slides home and hides.
  Engine::Image* card = battle->DraggingCard();
  auto* back = card->GetComponent<CardReturn>();
  ASSERT_TRUE(card->gameObject().activeSelf());
  EXPECT_TRUE(back->shaking());
  float leftmost = 1e9f, rightmost = -1e9f;
  while (back->shaking()) {
    app->Step(Frame);
    leftmost = std::min(leftmost, card->transform().position().x);
    rightmost = std::max(rightmost, card->transform().position().x);
  }
  EXPECT_LT(leftmost, Pile(0).x - 5);
  EXPECT_GT(rightmost, Pile(0).x + 5);
  app->RunFor(CardReturn::SlideSeconds + 2 * Frame, Frame);
  EXPECT_FALSE(card->gameObject().activeSelf());
  EXPECT_NEAR(card->transform().position().x, AllyHand(1).x, 0.5);
  EXPECT_NEAR(card->transform().position().y, AllyHand(1).y, 0.5);

  // The reason stays a moment, then the usual hint is back.
  app->RunFor(SpeedBattle::RefusalHintSeconds - 0.5, Frame);
  EXPECT_EQ(Hint(), ReasonText(Refusal::NotNeighbour));
  app->RunFor(0.6, Frame);
  EXPECT_EQ(Hint(), usual);

  // A legal drop goes straight onto its pile: no shake, no way back, the reason is gone.
  Drag(AllyHand(2), Pile(1));  // 3♠ onto the 9: refused again
  Drag(AllyHand(0), Pile(0));  // 6♣ onto the 7
  EXPECT_EQ(PileIds(0), (std::vector<int>{6, 5}));
  EXPECT_FALSE(card->gameObject().activeSelf());
  EXPECT_EQ(battle->refusals(), 2u);
  EXPECT_EQ(Hint(), SpeedBattle::DrawHint) << "the slot it left is to be filled";
}

TEST_F(BattleFeelTest, EachRefusalSaysItsOwnReason) {
  struct Case {
    const char* what;
    std::optional<Table> table;
    int hand;  // -1: the stock
    bool ontoPile;  // else onto a slot
    int index;
    Refusal reason;
  };
  const std::vector<Case> cases = {
      {"a card before the opening spit", std::nullopt, 0, true, 0, Refusal::PilesEmpty},
      {"the stock onto her pile", std::nullopt, -1, true, 1, Refusal::SpitOwnPile},
      {"the stock onto a full slot", std::nullopt, -1, false, 2, Refusal::SlotTaken},
      {"the stock while someone can play", OneFits, -1, true, 0, Refusal::NotStuck},
      {"a card while nobody can play", Stuck, 0, true, 0, Refusal::Stuck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.table) SetTable(*c.table);
    Drag(c.hand < 0 ? AllyStock() : AllyHand(c.hand), c.ontoPile ? Pile(c.index) : AllyHand(c.index));
    EXPECT_EQ(Hint(), ReasonText(c.reason));
    app->RunFor(SpeedBattle::RefusalHintSeconds + 0.1, Frame);
  }
}

TEST_F(BattleFeelTest, CountsFollowDrawsAndSpits) {
  EXPECT_EQ(Count(battle->allyStockCount), "22");
  EXPECT_EQ(Count(battle->enemyStockCount), "22");
  EXPECT_EQ(Count(battle->allyCardsLeft), "26");
  EXPECT_EQ(Count(battle->enemyCardsLeft), "26");

  Drag(AllyStock(), Pile(0));  // the opening spit: one card from each stock
  EXPECT_EQ(Count(battle->allyStockCount), "21");
  EXPECT_EQ(Count(battle->enemyStockCount), "21");
  EXPECT_EQ(Count(battle->allyCardsLeft), "25");
  EXPECT_EQ(Count(battle->enemyCardsLeft), "25");

  // A play leaves the stock as it is; the draw into the empty slot takes from it.
  SetTable({{5, 40, 41, 42}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  Drag(AllyHand(0), Pile(0));
  EXPECT_EQ(Count(battle->allyStockCount), "2");
  EXPECT_EQ(Count(battle->allyCardsLeft), "5");
  Drag(AllyStock(), AllyHand(0));
  EXPECT_EQ(Count(battle->allyStockCount), "1");
  EXPECT_EQ(Count(battle->allyCardsLeft), "5");
  EXPECT_TRUE(BadgeShown(battle->allyStockCount));

  // Her moves count the same way, and an empty stock shows no number.
  game().enemy.hands[0].reset();
  game().enemy.Draw(0);
  battle->Refresh();
  EXPECT_EQ(Count(battle->enemyStockCount), "0");
  EXPECT_FALSE(BadgeShown(battle->enemyStockCount));
  EXPECT_EQ(Count(battle->enemyCardsLeft), "4");
}

TEST_F(BattleFeelTest, WithTheKeysTheHighlightGoesToThePlacesThatTakeTheCardFirst) {
  auto input = std::make_shared<Testing::FakeInput>();
  Testing::AddObserver(*battle->gameObject().scene(), input, Orin::MakeDefaultKeyAssign());
  auto* keys = battle->gameObject().GetComponentInChildren<Orin::SpeedBattles::BattleKeyPlay>();
  ASSERT_NE(keys, nullptr);
  auto tap = [&](Engine::KeyCode k) {
    input->Press(k);
    app->Step(Frame);
    input->NextFrame();
    input->held.erase(k);
    app->Step(Frame);
  };
  auto slot = [&](int i) { return &battle->allyHands[static_cast<std::size_t>(i)]->gameObject(); };
  auto pile = [&](int i) { return &battle->discardPiles[static_cast<std::size_t>(i)]->gameObject(); };
  // Slots 1 and 3 empty: the stock can fill either; the piles refuse it (someone can play).
  SetTable({{5, -1, 41, -1}, {1, 2}, {26, 27, 28, 29}, {30}, {6}, {8}});
  tap(Engine::KeyCode::Return);  // the highlight appears on the first slot
  for (int i = 0; i < 4 && keys->source() != &battle->allyStockPile->gameObject(); ++i) tap(Engine::KeyCode::RightArrow);
  ASSERT_EQ(keys->source(), &battle->allyStockPile->gameObject());
  tap(Engine::KeyCode::Return);
  ASSERT_TRUE(keys->carrying());
  EXPECT_EQ(keys->target(), slot(1));
  EXPECT_TRUE(glow->Lit(DropPlace::Slot(1))) << "the keys' carry lights the places too";
  tap(Engine::KeyCode::RightArrow);
  EXPECT_EQ(keys->target(), slot(3)) << "past the full slot to the next empty one";
  tap(Engine::KeyCode::LeftArrow);
  EXPECT_EQ(keys->target(), slot(1));
  // Upwards nothing takes it: the piles can still be chosen, and refuse.
  tap(Engine::KeyCode::UpArrow);
  EXPECT_TRUE(keys->target() == pile(0) || keys->target() == pile(1));
  tap(Engine::KeyCode::Return);
  EXPECT_EQ(battle->refusals(), 1u);
  EXPECT_EQ(game().ally.stockPile.size(), 2u);
}

}  // namespace
}  // namespace BattleTesting
