#pragma once
// Where the window's input enters the engine. Turns SDL's events into the per-frame key state
// that Engine::Input reads — keyboard, mouse buttons and game controllers (through SDL's
// controller mapping) under one key-code numbering, and named analogue axes — and into pointer
// events (mouse, wheel, touch) for whoever listens, the user interface's event system first.
// F11 and Alt+Enter switch full screen.
//
// "Down this frame" means: since this frame began. Events arriving during a frame count for
// it; keys injected between frames (tests, replays) count for the next one.
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/App.h"
#include "engine/input/PointerInput.h"
#include "engine/input/InputAxes.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class InputModule : public AppModule {
 public:
  explicit InputModule(App& app);
  ~InputModule() override;

  // Adds the input module to the app; returns the app's module if one is already installed.
  static InputModule& Install(App& app);
  // The running app's input module, or nullptr.
  static InputModule* Current();

  bool GetKey(KeyCode key);
  bool GetKeyDown(KeyCode key);
  bool GetKeyUp(KeyCode key);
  bool anyKey();
  bool anyKeyDown();
  float GetAxisRaw(const std::string& name);
  Vector2 mousePosition() const { return mousePosition_; }
  int connectedControllers() const { return static_cast<int>(controllers_.size()); }

  const InputAxisSettings& axisSettings() const { return *axes_; }
  void SetAxisSettings(std::shared_ptr<InputAxisSettings> settings);

  // Starts SDL's game controllers and opens those connected; later ones are opened as they
  // are plugged in. The window's app does this at once; a headless app (tests) when asked.
  // False (with a log line) when the platform has no controller support.
  bool OpenControllers();

  // Every SDL event the window sees passes through here (the window module forwards them).
  void HandleEvent(const SDL_Event& e);
  // The mouse, wheel and touches of the window, as they arrive.
  Event<const PointerEvent&>& pointerEvents() { return pointerEvents_; }

  // Input from outside the window, applied at the start of the next frame.
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  // A controller axis (SDL_GameControllerAxis) of a virtual controller, -1..1.
  void InjectControllerAxis(int axis, float value);

  void PollEvents(App& app) override;
  void Shutdown(App& app) override;

 private:
  struct Pending {
    KeyCode key;
    bool down;
    int axis;  // -1 for a key
    float value;
    std::uint64_t frame;  // injected during (or after) this frame: applies from the next
  };
  void BeginFrameIfNew();
  void HandleKeysOf(const SDL_Event& e);
  void Press(KeyCode key);
  void Release(KeyCode key);
  void ReleaseAllKeys();
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  float ControllerAxis(int axis) const;

  App& app_;
  std::uint64_t frame_ = ~0ull;
  std::set<KeyCode> held_, down_, up_;
  std::map<KeyCode, int> holdCount_;  // several devices may hold one code
  std::vector<Pending> pending_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, std::set<KeyCode>> controllerHeld_;
  float injectedAxes_[SDL_CONTROLLER_AXIS_MAX] = {};
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  float wheelDelta_ = 0;
  std::shared_ptr<InputAxisSettings> axes_;
  Event<const PointerEvent&> pointerEvents_;
  bool controllersOpen_ = false;
  std::size_t subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace Engine
