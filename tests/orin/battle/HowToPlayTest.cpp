// The rules card: before a new player's first battle once (also across a restart), from the
// battle's menu at any time, and closed by a click anywhere.
#include <gtest/gtest.h>

#include "BattleEntryFixture.h"
#include "TestTexts.h"
#include "orin/battle/HowToPlay.h"
#include "orin/battle/RandomProvider.h"
#include "orin/files/GameRecords.h"
#include "orin/files/Prefs.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/FakeInput.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyObserver.h"

namespace BattleTesting {
namespace {

using Orin::SpeedBattle;
using Orin::SpeedBattles::HowToPlay;

class HowToPlayTest : public BattleEntry {
 protected:
  HowToPlayTest() {
    Orin::Files::Prefs::Unload();
    UseTexts({});
    app->resources().RegisterTemplate(HowToPlay::WindowName, HowToPlay::Build);
  }
  ~HowToPlayTest() override { Orin::Files::Prefs::Unload(); }

  void Open() {
    Orin::RandomProvider::ResetThreadRandom(20270101);
    execution = SpeedBattle::Execute(0, 1);
    NextBattle();
    app->RunFor(0.3, Frame);
  }
  // Closes the card as a player would: a click on the table beside its panel.
  void ClickBeside() {
    pointer.Click({60, 60});
    app->RunFor(0.3, Frame);
  }
  std::optional<Engine::Task<SpeedBattle::Result>> execution;
};

TEST_F(HowToPlayTest, OpensBeforeTheFirstBattleOnlyOnceAcrossARestart) {
  Open();
  ASSERT_NE(Window<HowToPlay>(), nullptr) << "a new player sees the rules first";
  EXPECT_TRUE(Orin::Files::GameRecords::RulesSeen());
  const auto ally = Battle()->game().ally.stockPile.size();
  ClickBeside();
  EXPECT_EQ(Window<HowToPlay>(), nullptr);
  EXPECT_EQ(Battle()->game().ally.stockPile.size(), ally) << "the click that closed it played nothing";

  // The next battle, and the first after a restart, begin at the table.
  ClickMenu("RetryButton");
  Opened<Orin::YesNoDialog>();
  Answer(true);
  NextBattle();
  app->RunFor(0.3, Frame);
  EXPECT_EQ(Window<HowToPlay>(), nullptr);
  Orin::Files::Prefs::Unload();
  ClickMenu("RetryButton");
  Opened<Orin::YesNoDialog>();
  Answer(true);
  NextBattle();
  app->RunFor(0.3, Frame);
  EXPECT_EQ(Window<HowToPlay>(), nullptr);
}

TEST_F(HowToPlayTest, TheMenuOpensItAnyTime) {
  Orin::Files::GameRecords::SetRulesSeen();
  Open();
  EXPECT_EQ(Window<HowToPlay>(), nullptr);
  for (int time = 0; time < 2; ++time) {
    ClickMenu("RulesButton");
    app->RunFor(0.3, Frame);
    HowToPlay* card = Window<HowToPlay>();
    ASSERT_NE(card, nullptr);
    // A click on the card itself closes it as well as one beside it.
    if (time == 0) ClickBeside();
    else Click(card->window.Get());
    app->RunFor(0.3, Frame);
    EXPECT_EQ(Window<HowToPlay>(), nullptr);
  }
}

TEST_F(HowToPlayTest, EnterOrEscapeClosesItAndTheTableHearsNeither) {
  app->resources().Register<Orin::InputSetting>("InputSetting", [] { return std::make_shared<Orin::InputSetting>(); });
  app->resources().Register<Orin::KeyAssign>(Orin::DefaultKeyAssignName, [] { return Orin::MakeDefaultKeyAssign(); });
  auto input = std::make_shared<Testing::FakeInput>();
  Orin::Files::GameRecords::SetRulesSeen();
  Open();
  ASSERT_NE(Orin::KeyObserver::Instance(), nullptr);
  Orin::KeyObserver::Instance()->SetAppInput(input);
  for (Engine::KeyCode key : {Engine::KeyCode::Return, Engine::KeyCode::Escape}) {
    SCOPED_TRACE(static_cast<int>(key));
    ClickMenu("RulesButton");
    app->RunFor(0.3, Frame);
    ASSERT_NE(Window<HowToPlay>(), nullptr);
    input->Press(key);
    app->Step(Frame);
    input->NextFrame();
    input->held.erase(key);
    app->RunFor(0.3, Frame);
    EXPECT_EQ(Window<HowToPlay>(), nullptr);
    EXPECT_EQ(Window<Orin::YesNoDialog>(), nullptr) << "no menu question behind it";
  }
}

}  // namespace
}  // namespace BattleTesting
