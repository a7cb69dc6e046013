// Chapter 1 from the title to its event and back, by keys alone and then by a gamepad alone, on
// the game as it ships: the settings of the first start, the story read on with Enter (or A),
// the battle won by key moves, the result, the event and the title again. The test only chooses
// which card to play; every move is made through the keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "GameByKeys.h"
#include "engine/ui/Label.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/Game.h"
#include "orin/novels/Novel.h"
#include "orin/ui/NoticeDialog.h"

namespace GameTesting {
namespace {

using Engine::KeyCode;
using Orin::SpeedBattles::Game;

// The player's means: a keyboard, or a gamepad plugged in (SDL's virtual one).
enum class Device { Keyboard, Gamepad };

class ChapterByKeys : public GameByKeys, public ::testing::WithParamInterface<Device> {
 protected:
  enum class Control { Left, Right, Submit, Cancel };

  void SetUp() override {
    if (GetParam() != Device::Gamepad) return;
    if (!input->OpenControllers()) GTEST_SKIP() << "no controller support here";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }

  void Use(Control c) {
    if (GetParam() == Device::Keyboard) {
      switch (c) {
        case Control::Left: Press(KeyCode::LeftArrow); break;
        case Control::Right: Press(KeyCode::RightArrow); break;
        case Control::Submit: Press(KeyCode::Return); break;
        case Control::Cancel: Press(KeyCode::Escape); break;
      }
      return;
    }
    int button = SDL_CONTROLLER_BUTTON_A;
    if (c == Control::Left) button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    if (c == Control::Right) button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    if (c == Control::Cancel) button = SDL_CONTROLLER_BUTTON_B;
    SDL_JoystickSetVirtualButton(pad, button, 1);
    app->Step(Frame);
    SDL_JoystickSetVirtualButton(pad, button, 0);
    app->Step(Frame);
  }

  // Reads on with Submit until the condition holds.
  bool ReadUntil(const std::function<bool()>& done, int presses = 600) {
    for (int i = 0; i < presses; ++i) {
      if (done()) return true;
      Use(Control::Submit);
      app->RunFor(0.1, Frame);
    }
    return done();
  }

  // The highlight to the player's slot i (4: the stock), along the row with left and right.
  void Highlight(int place) {
    Orin::SpeedBattle* battle = Battle();
    auto* keys = BattleKeys();
    if (!battle || !keys) return;
    Engine::GameObject& to = (place < Game::HandCount ? battle->allyHands[static_cast<std::size_t>(place)]
                                                       : battle->allyStockPile)->gameObject();
    const float x = Engine::RectTransform::Of(to).worldRect().center().x;
    for (int i = 0; i < 12 && keys->source() != &to; ++i) {
      Engine::GameObject* at = keys->source();
      // Off the row (nothing yet, or the rules button in the top corner): right comes back.
      const bool onRow = at && std::abs(Engine::RectTransform::Of(*at).worldRect().center().y -
                                        Engine::RectTransform::Of(to).worldRect().center().y) < 50;
      Use(!onRow || Engine::RectTransform::Of(*at).worldRect().center().x < x ? Control::Right : Control::Left);
    }
  }

  // One move chosen by the rules and made by the keys: a card onto a pile it fits, else a
  // draw into an empty slot, else a spit (from the stock, or from the hand once the stock is
  // empty). False when there is nothing to do just now.
  bool PlayOneMove() {
    Orin::SpeedBattle* battle = Battle();
    auto* keys = BattleKeys();
    if (!battle || !keys) return false;
    const Game& g = battle->game();
    int place = -1;
    for (int i = 0; i < Game::HandCount && place < 0; ++i)
      for (int p = 0; p < 2; ++p)
        if (g.CanDiscardAllyHand(i, p)) place = i;
    if (place < 0 && (g.ally.CanDraw() || (g.CanSpit() && !g.ally.stockPile.empty()))) place = Game::HandCount;
    // Nothing left in the stock: a spit is made with a card from the hand.
    for (int i = 0; i < Game::HandCount && place < 0 && g.CanSpit(); ++i)
      if (g.ally.hands[static_cast<std::size_t>(i)]) place = i;
    if (place < 0) return false;
    Highlight(place);
    if (keys->source() != &(place < Game::HandCount ? battle->allyHands[static_cast<std::size_t>(place)]
                                                      : battle->allyStockPile)->gameObject())
      return false;
    Use(Control::Submit);  // picked up; the frame starts where it fits
    Use(Control::Submit);  // played
    if (BattleKeys() && BattleKeys()->carrying()) Use(Control::Cancel);  // she was quicker
    return true;
  }

  int device = -1;
  SDL_Joystick* pad = nullptr;
};

TEST_P(ChapterByKeys, Chapter1FromTheTitleToTheEventAndBack) {
  StartGame();
  ASSERT_NE(Opened<Orin::ConfigView>(), nullptr) << "the first start opens the settings";
  Use(Control::Cancel);
  ASSERT_TRUE(RunUntil([&] { return Window<Orin::ConfigView>() == nullptr; })) << "Cancel closes them";
  ASSERT_EQ(ActiveScene(), "Title");

  // Chapter 1 is where the title's keys start.
  Use(Control::Submit);
  ASSERT_NE(Opened<Orin::Novel>(), nullptr) << "the story opens";
  ASSERT_TRUE(ReadUntil([&] { return Battle() != nullptr; })) << "the story reads through to the battle";
  ASSERT_NE(ShownBattle(), nullptr);

  int moves = 0;
  const bool won = RunUntil([&] {
    if (Window<Orin::NoticeDialog>()) return true;
    if (Battle() && !Battle()->finished && PlayOneMove()) ++moves;
    return false;
  }, 240);
  ASSERT_TRUE(won) << "no result after " << moves << " moves";
  EXPECT_GT(moves, 10);
  Orin::NoticeDialog* result = Opened<Orin::NoticeDialog>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->message->text(), Orin::SpeedBattle::WinMessage);
  Use(Control::Submit);

  // The event, read on to its end, and the title again.
  ASSERT_NE(Opened<Orin::Novel>(20), nullptr) << "the event opens";
  ASSERT_TRUE(ReadUntil([&] { return ActiveScene() == "Title" && !Window<Orin::Novel>(); }));
  EXPECT_TRUE(RunUntil([&] { return !app->scenes().GetSceneByName(Orin::SpeedBattleChapters::SpeedBattleChapter::SceneName); }));
}

INSTANTIATE_TEST_SUITE_P(Devices, ChapterByKeys, ::testing::Values(Device::Keyboard, Device::Gamepad),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keyboard" : "Gamepad"; });

}  // namespace
}  // namespace GameTesting
