/*
 * Steps a test app frame by frame and reads keys and axes back through the static Input calls.
 * Input arrives by two routes: the Inject calls on the current InputModule, or SDL events that
 * DuringPoll hands to PlatformEvents::Dispatch while the frame polls. Either way a press is looked
 * for after the next Step, not when it is queued. The module has to be installed on the app first,
 * since without it the same calls answer "not pressed" and 0. The key code tables are checked on
 * their own, with no app.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Display.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformEvents.h"
#include "support/TestApp.h"

namespace {

using Engine::Input::GetKey;
using Engine::Input::GetKeyDown;
using Engine::Input::GetKeyUp;
using Engine::KeyCode;

struct KeyState {
  bool down, held, up;
};
// The braces fill KeyState by position, so the calls must stay in the order down, held, up. No
// Step comes between them, so all three describe the same frame.
KeyState Read(KeyCode k) { return {GetKeyDown(k), GetKey(k), GetKeyUp(k)}; }
void ExpectState(KeyCode k, KeyState want, const char* when) {
  KeyState got = Read(k);
  EXPECT_EQ(got.down, want.down) << when;
  EXPECT_EQ(got.held, want.held) << when;
  EXPECT_EQ(got.up, want.up) << when;
}

// Auto-repeat is no parameter here: a test that wants it sets key.repeat on the returned event.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// Sends an SDL event the way the window does: while the frame polls its events.
class DuringPoll : public Engine::AppModule {
 public:
  // Holds the events of one poll only. PollEvents sends them in order and then empties the queue,
  // so a press is not sent again in the following frame and a test refills it before each Step.
  std::vector<SDL_Event> queue;
  void PollEvents(Engine::App&) override {
    for (auto& e : queue) Engine::PlatformEvents::Dispatch(e);
    queue.clear();
  }
};

TEST(Input, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  Testing::TestApp app;
  Engine::InputModule::Install(*app);
  auto* input = Engine::InputModule::Current();
  ASSERT_NE(input, nullptr);

  input->InjectKeyDown(KeyCode::Space);
  ExpectState(KeyCode::Space, {false, false, false}, "injected keys wait for the next frame");
  app->Step(1.0 / 60);
  ExpectState(KeyCode::Space, {true, true, false}, "frame of the press");
  // Nothing new was injected, so this Step only ends the press edge: down goes false while held
  // stays true.
  app->Step(1.0 / 60);
  ExpectState(KeyCode::Space, {false, true, false}, "held");
  input->InjectKeyUp(KeyCode::Space);
  app->Step(1.0 / 60);
  ExpectState(KeyCode::Space, {false, false, true}, "frame of the release");
  app->Step(1.0 / 60);
  ExpectState(KeyCode::Space, {false, false, false}, "after");

  // Pressed and released inside one frame: both edges are seen, the key is not held.
  input->InjectKeyDown(KeyCode::Return);
  input->InjectKeyUp(KeyCode::Return);
  app->Step(1.0 / 60);
  ExpectState(KeyCode::Return, {true, false, true}, "tap");
}

TEST(Input, SdlEventsOfKeyboardMouseAndControllerShareOneNumbering) {
  Testing::TestApp app;
  // The app takes ownership of the module; the plain pointer is kept to fill the queue and is good
  // only while the app holds it.
  auto* poll = app->AddModule(std::make_unique<DuringPoll>());
  Engine::InputModule::Install(*app);

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  // SDL counts left 1, middle 2, right 3, but the right button is Mouse1 here, so the number
  // cannot simply be carried over.
  mouse.button.button = SDL_BUTTON_RIGHT;
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.which = 7;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_x);
  repeat.key.repeat = 1;
  poll->queue = {KeyEvent(SDL_KEYDOWN, SDLK_a), mouse, pad, repeat};
  app->Step(1.0 / 60);
  EXPECT_TRUE(GetKeyDown(KeyCode::A));
  EXPECT_TRUE(GetKeyDown(KeyCode::Mouse1));
  // One controller press answers to two names, South and JoystickButton0.
  EXPECT_TRUE(GetKeyDown(Engine::GamepadButton::South));
  EXPECT_TRUE(GetKeyDown(KeyCode::JoystickButton0));
  EXPECT_FALSE(GetKey(KeyCode::X)) << "auto-repeat is not a press";

  // Losing the focus lets every held key go, so none sticks after Alt+Tab.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  poll->queue = {focus};
  app->Step(1.0 / 60);
  EXPECT_FALSE(GetKey(KeyCode::A));
  // No key-up event was queued, yet the release caused by the lost focus gives the same one-frame
  // up edge as a real one.
  EXPECT_TRUE(GetKeyUp(KeyCode::A));
  EXPECT_TRUE(GetKeyUp(KeyCode::Mouse1));
}

TEST(Input, F11AndAltEnterToggleFullScreen) {
  Testing::TestApp app;
  auto* poll = app->AddModule(std::make_unique<DuringPoll>());
  Engine::InputModule::Install(*app);
  // The shortcuts toggle, so a start in full screen would turn every expectation below around.
  ASSERT_FALSE(Engine::Display::fullScreen());

  poll->queue = {KeyEvent(SDL_KEYDOWN, SDLK_F11)};
  app->Step(1.0 / 60);
  EXPECT_TRUE(Engine::Display::fullScreen());

  // Alt is carried in the mod field of the Return event; no key event for Alt itself is sent.
  poll->queue = {KeyEvent(SDL_KEYUP, SDLK_F11), KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)};
  app->Step(1.0 / 60);
  EXPECT_FALSE(Engine::Display::fullScreen());
  EXPECT_FALSE(GetKeyDown(KeyCode::Return)) << "Alt+Enter is the window's, not a confirm key";

  // The same key without the modifier leaves the window alone and reaches the game as a press.
  poll->queue = {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)};
  app->Step(1.0 / 60);
  EXPECT_FALSE(Engine::Display::fullScreen());
  EXPECT_TRUE(GetKeyDown(KeyCode::Return));
}

TEST(Input, NamedAxesReadTheStoredSettingRaw) {
  Testing::TestApp app;
  Engine::InputModule::Install(*app);
  auto* input = Engine::InputModule::Current();

  input->InjectControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  input->InjectControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.75f);    // SDL: down
  input->InjectControllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);    // inside the dead zone
  input->InjectControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2);  // beyond the range
  app->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Vertical"), -0.75f) << "up is positive";
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Right Stick X"), 0.0f);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Right Trigger"), 1.0f);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("No Such Axis"), 0.0f);

  // The capture must exist before FromJson runs, or the line about the skipped axis would be
  // missed.
  Engine::LogCapture log;
  auto custom = Engine::InputAxisSettings::FromJson(nlohmann::json::parse(R"({"axes": [
      {"name": "Steer", "source": "controller", "axis": "rightx"},
      {"name": "Bad", "source": "controller", "axis": "nosuchaxis"},
      {"name": "Wheel", "source": "wheel"}]})"));
  // One of the three entries is dropped and two stay, so an unreadable axis does not cost the
  // whole setting.
  ASSERT_EQ(custom->axes.size(), 2u);
  EXPECT_TRUE(log.Contains("InputAxes: skipped an axis that cannot be read"));
  input->SetAxisSettings(custom);
  // There is no Step after SetAxisSettings. The stick still holds the injected 0.1 that "Right
  // Stick X" read as 0, so the dead zone belongs to the axis setting and is applied on reading.
  // "Horizontal" then reads 0 because the new list replaces the old one.
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Steer"), 0.1f) << "no dead zone unless stored";
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST(Input, WithoutTheModuleNothingIsPressed) {
  Testing::TestApp app;
  app->Step(1.0 / 60);
  EXPECT_FALSE(GetKey(KeyCode::Space));
  EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST(KeyCodes, NamesSdlKeysAndNumbersAgree) {
  struct Case {
    KeyCode key;
    const char* name;
    int number;
  };
  // The numbers are fixed values of the enum. Letters and digits follow ASCII, letters in lower
  // case: A is 97 and Alpha3 is 51. F11 lies ten above F1, 292 against 282.
  const Case cases[] = {
      {KeyCode::Space, "Space", 32},          {KeyCode::A, "A", 97},
      {KeyCode::Z, "Z", 122},                 {KeyCode::Alpha3, "Alpha3", 51},
      {KeyCode::F1, "F1", 282},               {KeyCode::F11, "F11", 292},
      {KeyCode::Escape, "Escape", 27},        {KeyCode::Mouse0, "Mouse0", 323},
      {KeyCode::JoystickButton3, "JoystickButton3", 333}, {KeyCode::Keypad7, "Keypad7", 263},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.key), c.number) << c.name;
    EXPECT_EQ(Engine::KeyCodes::Name(c.key), c.name);
    EXPECT_EQ(Engine::KeyCodes::Parse(c.name), c.key) << c.name;
  }
  // An unknown name gives None, not an error.
  EXPECT_EQ(Engine::KeyCodes::Parse("Nonsense"), KeyCode::None);
  EXPECT_EQ(Engine::KeyCodes::FromSdlKey(SDLK_a), KeyCode::A);
  EXPECT_EQ(Engine::KeyCodes::FromSdlKey(SDLK_F11), KeyCode::F11);
  EXPECT_EQ(Engine::KeyCodes::FromSdlKey(SDLK_KP_0), KeyCode::Keypad0);
  EXPECT_EQ(Engine::KeyCodes::FromSdlKey(SDLK_UP), KeyCode::UpArrow);
  EXPECT_EQ(Engine::KeyCodes::FromSdlKey(SDLK_LSHIFT), KeyCode::LeftShift);
  EXPECT_EQ(Engine::KeyCodes::FromMouseButton(SDL_BUTTON_MIDDLE), KeyCode::Mouse2);
  EXPECT_EQ(Engine::KeyCodes::FromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Engine::GamepadButton::DPadLeft);
}

}  // namespace
