/*
 * Drives a virtual SDL game controller through plugging in, pressing, releasing and pulling out,
 * and checks what reaches a button on screen. The pump module passes SDL's events to the
 * platform's listeners each frame, the input module tracks the pad, and the key observer turns its
 * buttons into Submit and Cancel. A button with the submit component then counts its clicks. The
 * pad is attached only once the app is running with no controller connected, and frames must run
 * after each change before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyObserver.h"
#include "support/TestApp.h"

namespace {

// What the window does each frame: SDL's queue to the platform's listeners.
class PumpSdlEvents : public Engine::AppModule {
 public:
  // Empties the whole queue each time, so that several events from one change arrive in the same
  // frame.
  void PollEvents(Engine::App&) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Engine::PlatformEvents::Dispatch(e);
  }
};

TEST(Controller, PluggedInWhileRunningItsAIsSubmit) {
  Testing::TestApp app;
  app->AddModule(std::make_unique<PumpSdlEvents>());
  Engine::InputModule::Install(*app);
  auto* input = Engine::InputModule::Current();
  // Where controllers cannot be opened the test is skipped, not failed.
  if (!input->OpenControllers()) GTEST_SKIP() << "no controller support here";

  Engine::Scene& scene = app.LoadEmptyScene();
  auto* observer = Engine::GameObject::CreateRoot(scene, "Keys")->AddComponent<Orin::KeyObserver>();
  observer->defaultKeyAssign = Orin::MakeDefaultKeyAssign();  // reads the real platform
  Engine::GameObject* canvas = Engine::GameObject::CreateRoot(scene, "Dialog");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* ok = canvas->CreateChild("Ok");
  ok->AddComponent<Engine::Image>();
  int clicks = 0;
  ok->AddComponent<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  ok->AddComponent<Orin::SubmitKeyButton>();
  app->Step(1.0 / 60);
  // No pad may be connected yet; otherwise the count of one further down would not show that the
  // virtual pad was noticed.
  ASSERT_EQ(Engine::Input::connectedControllers(), 0);

  // A virtual pad in SDL's game-controller layout, plugged in now.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  // The test keeps its own handle to the pad, as SDL sets virtual buttons through an open
  // joystick.
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr);
  app->RunFrames(2);
  EXPECT_EQ(Engine::Input::connectedControllers(), 1);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  app->Step(1.0 / 60);
  EXPECT_TRUE(observer->GetButtonDown("Submit"));
  EXPECT_EQ(clicks, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  app->RunFrames(2);
  // Letting go of A must not click again, so the count stays at one.
  EXPECT_EQ(clicks, 1);

  // Pulled out while B is held: the key lets go instead of sticking.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  app->Step(1.0 / 60);
  EXPECT_TRUE(observer->GetButton("Cancel"));
  // B is never set back to 0, so only the pad's removal can release Cancel. The handle is closed
  // first, then the device is detached.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  app->RunFrames(2);
  EXPECT_EQ(Engine::Input::connectedControllers(), 0);
  EXPECT_FALSE(observer->GetButton("Cancel"));
}

}  // namespace
