// The battle as a player without a mouse meets it: the real chapter opens the real battle at the
// real canvas size, keys are pressed at the platform, and the drawn frame must show the
// highlight where the keys are.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "GameByKeys.h"
#include "engine/ui/Button.h"
#include "orin/battle/CardRenderer.h"
#include "orin/input/SelectionHighlight.h"
#include "orin/ui/YesNoDialog.h"

namespace GameTesting {
namespace {

using Engine::KeyCode;

class BattleByKeys : public GameByKeys {
 protected:
  void SetUp() override {
    StartAtTitle();
    battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    keys = BattleKeys();
    ASSERT_NE(keys, nullptr);
  }
  Engine::GameObject* Place(const std::string& name) {
    if (name == "Stock") return &battle->allyStockPile->gameObject();
    if (name.rfind("Hand", 0) == 0) return &battle->allyHands[static_cast<std::size_t>(name[4] - '0')]->gameObject();
    if (name.rfind("Pile", 0) == 0) return &battle->discardPiles[static_cast<std::size_t>(name[4] - '0')]->gameObject();
    return battle->gameObject().Find("Menu/" + name);
  }
  // Where the ivory frame of the place a carried card would go draws its left edge.
  bool TargetFramedOnScreen(Engine::GameObject& object) {
    const Engine::Rect r = Engine::RectTransform::Of(object).worldRect();
    const SDL_Color c = PixelAt({r.xMin() - 18, r.center().y});
    return std::abs(c.r - 244) < 24 && std::abs(c.g - 236) < 24 && std::abs(c.b - 216) < 24;
  }

  Orin::SpeedBattle* battle = nullptr;
  Orin::SpeedBattles::BattleKeyPlay* keys = nullptr;
};

TEST_F(BattleByKeys, EveryPlaceIsReachedAndTheFrameIsDrawnWhereTheKeysAre) {
  struct Step {
    KeyCode key;
    const char* place;
  };
  // Along the player's row to "タイトルへ" and back, up into the menu, Tab round the end (the
  // rules button in the top corner is the menu's last).
  const std::vector<Step> walk = {
      {KeyCode::RightArrow, "Hand0"},      {KeyCode::RightArrow, "Hand1"},     {KeyCode::RightArrow, "Hand2"},
      {KeyCode::RightArrow, "Hand3"},      {KeyCode::RightArrow, "Stock"},     {KeyCode::RightArrow, "RetryButton"},
      {KeyCode::RightArrow, "QuitButton"}, {KeyCode::LeftArrow, "RetryButton"}, {KeyCode::DownArrow, "Stock"},
      {KeyCode::LeftArrow, "Hand3"},       {KeyCode::UpArrow, "RetryButton"},  {KeyCode::Tab, "QuitButton"},
      {KeyCode::Tab, "RulesButton"},       {KeyCode::Tab, "Hand0"},
  };
  Engine::GameObject* before = nullptr;
  for (const Step& step : walk) {
    const auto drawn = window->framesDrawn();
    Press(step.key);
    Engine::GameObject* expected = Place(step.place);
    ASSERT_NE(expected, nullptr) << step.place;
    EXPECT_EQ(keys->source(), expected) << "after a key, expected " << step.place;
    // The screen is drawn only when something on it changed: a move must ask for a frame.
    if (expected != before) {
      EXPECT_GT(window->framesDrawn(), drawn) << "the screen still shows the old place";
    }
    EXPECT_TRUE(FramedOnScreen(*expected)) << "no frame drawn around " << step.place;
    if (before && before != expected) {
      EXPECT_FALSE(FramedOnScreen(*before)) << "a frame left behind on " << before->name();
    }
    before = expected;
  }
}

TEST_F(BattleByKeys, CancelPutsBackACarriedCardAndOtherwiseGoesToTheMenuAndBack) {
  // The opening: nobody can play, so the stock is carried towards a pile.
  Press(KeyCode::RightArrow);
  for (int i = 0; i < 4; ++i) Press(KeyCode::RightArrow);
  ASSERT_EQ(keys->source(), Place("Stock"));
  Press(KeyCode::Return);
  ASSERT_TRUE(keys->carrying());
  ASSERT_NE(keys->target(), nullptr);
  EXPECT_TRUE(TargetFramedOnScreen(*keys->target())) << "the place it would go is framed";
  EXPECT_TRUE(FramedOnScreen(*Place("Stock"))) << "and so is where it comes from";
  Press(KeyCode::LeftArrow);
  EXPECT_TRUE(TargetFramedOnScreen(*keys->target()));

  struct Case {
    KeyCode key;
    bool carrying;
    const char* place;
  };
  const std::vector<Case> cases = {
      {KeyCode::Escape, false, "Stock"},           // the card goes back
      {KeyCode::Escape, false, "RetryButton"},     // the menu
      {KeyCode::Backspace, false, "Stock"},        // and back to the table where it was
      {KeyCode::Backspace, false, "RetryButton"},
  };
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(keys->carrying(), c.carrying);
    EXPECT_EQ(keys->source(), Place(c.place)) << c.place;
    EXPECT_TRUE(FramedOnScreen(*Place(c.place))) << c.place;
  }
  // From the menu, Submit asks its question.
  Press(KeyCode::Return);
  EXPECT_NE(Opened<Orin::YesNoDialog>(), nullptr);
}

}  // namespace
}  // namespace GameTesting
