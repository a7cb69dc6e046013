/*
 * Keeps the held keys and each frame's presses and releases, fed by SDL events and injected input,
 * and answers queries from them. SDL events arrive at HandleEvent through a PlatformEvents
 * listener, change the key state and then go out as pointer events. Injected input waits in
 * pending_ until a later frame begins. Event handling, PollEvents and the key and axis queries all
 * start with BeginFrameIfNew, so whichever runs first in a frame clears the last frame's presses,
 * releases and mouse movement. The functions in Input forward to the module that is current.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Display.h"

namespace Engine {

namespace {
InputModule* current = nullptr;
}

InputModule::InputModule(App& app) : app_(app), axes_(InputAxisSettings::LoadStored()) {
  current = this;
  subscription_ = PlatformEvents::Get().AddListener([this](const SDL_Event& e) { HandleEvent(e); });
  subscribed_ = true;
  if (!app.options().headless) OpenControllers();
}

bool InputModule::OpenControllers() {
  if (controllersOpen_) return true;
  // SDL counts these starts, so controllersOpen_ pairs one successful start with one
  // SDL_QuitSubSystem in Shutdown.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
    return false;
  }
  controllersOpen_ = true;
  // A mapping file beside the assets teaches SDL controllers it does not know yet.
  for (const auto& dir : app_.resources().assetDirectories()) {
    auto file = dir / "gamecontrollerdb.txt";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
      Log::Warning("gamecontrollerdb.txt broken");
  }
  // SDL also queues an added event for pads that are already plugged in; OpenController drops such
  // a repeat by its instance id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  return true;
}

InputModule::~InputModule() {
  // A newer module may have taken over current, and that one must stay reachable.
  if (current == this) current = nullptr;
}

InputModule* InputModule::Current() { return current; }

void InputModule::Shutdown(App&) {
  // The listener holds this, so it must not outlive the module; subscribed_ keeps a second call
  // from removing it again.
  if (subscribed_) PlatformEvents::Get().RemoveListener(subscription_);
  subscribed_ = false;
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
  if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersOpen_ = false;
}

void InputModule::SetAxisSettings(std::shared_ptr<InputAxisSettings> settings) {
  // GetAxisRaw uses axes_ without a null check, so a null argument selects the defaults.
  axes_ = settings ? std::move(settings) : InputAxisSettings::Defaults();
}

void InputModule::PollEvents(App&) { BeginFrameIfNew(); }

void InputModule::BeginFrameIfNew() {
  std::uint64_t frame = app_.clock().frameCount();
  // frame_ starts at the largest value, so frame 0 counts as new too.
  if (frame == frame_) return;
  frame_ = frame;
  down_.clear();
  up_.clear();
  mouseDelta_ = {};
  wheelDelta_ = 0;
  std::vector<Pending> later;
  for (const auto& p : pending_) {
    // A key injected in frame 7 is applied when frame 8 begins. One injected in frame 8 before
    // anything has begun that frame carries 8, so it is kept back until 9.
    if (p.frame >= frame) {
      later.push_back(p);
      continue;
    }
    // An injected axis keeps its value over the following frames until another injection replaces
    // it.
    if (p.axis >= 0) injectedAxes_[p.axis] = std::clamp(p.value, -1.0f, 1.0f);
    else if (p.down) Press(p.key);
    else Release(p.key);
  }
  pending_ = std::move(later);
}

void InputModule::Press(KeyCode key) {
  if (key == KeyCode::None) return;
  // Only the first of several holders makes a press. If two pads hold one button, the count goes
  // 1, 2; the first release brings it back to 1 and the key stays held, the second reports it as
  // up.
  if (holdCount_[key]++ == 0) {
    held_.insert(key);
    down_.insert(key);
  }
}

void InputModule::Release(KeyCode key) {
  auto it = holdCount_.find(key);
  // A release without a counted press is ignored, such as the key-up that follows ReleaseAllKeys.
  if (it == holdCount_.end() || it->second <= 0) return;
  if (--it->second == 0) {
    holdCount_.erase(it);
    held_.erase(key);
    up_.insert(key);
  }
}

void InputModule::ReleaseAllKeys() {
  for (KeyCode k : held_) up_.insert(k);
  held_.clear();
  holdCount_.clear();
  // These sets must empty together with the counts: a button still listed here would have its next
  // press refused as a duplicate.
  for (auto& [id, keys] : controllerHeld_) keys.clear();
}

void InputModule::InjectKeyDown(KeyCode key) { pending_.push_back({key, true, -1, 0, app_.clock().frameCount()}); }
void InputModule::InjectKeyUp(KeyCode key) { pending_.push_back({key, false, -1, 0, app_.clock().frameCount()}); }
void InputModule::InjectControllerAxis(int axis, float value) {
  // The axis later indexes injectedAxes_, so a number outside the array is dropped here.
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  pending_.push_back({KeyCode::None, false, axis, value, app_.clock().frameCount()});
}

void InputModule::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
    return;
  }
  // The device index can change as pads come and go. The instance id stays with the pad, and
  // button and removal events carry it, so it is the map key.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(pad);  // already open; SDL counts opens
    return;
  }
  controllers_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("game controller connected: ") + (name ? name : "unknown"));
}

void InputModule::CloseController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  // A pad pulled out mid-press sends no button-up, so its holds are given back here. A button that
  // another pad also holds stays held.
  for (KeyCode k : controllerHeld_[id]) Release(k);
  controllerHeld_.erase(id);
  const char* name = SDL_GameControllerName(it->second);
  Log::Info(std::string("game controller disconnected: ") + (name ? name : "unknown"));
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
}

void InputModule::HandleEvent(const SDL_Event& e) {
  // The frame must begin before the event is recorded; otherwise the first query afterwards would
  // begin it and wipe this press.
  BeginFrameIfNew();
  HandleKeysOf(e);
  // After the key state, so a click's handler already sees its mouse button held.
  if (std::optional<PointerEvent> pointer = PointerEventFromSdl(e)) pointerEvents_.Invoke(*pointer);
}

void InputModule::HandleKeysOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      // Auto-repeat sends many key-downs but one key-up. Counting them would leave the key held:
      // five downs and one up end at 4.
      if (e.key.repeat) break;
      SDL_Keycode sym = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // F11 toggles and still counts as a key. Alt+Enter leaves before Press, so its later key-up
      // finds no count and does nothing.
      if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt)) {
        Display::ToggleFullScreen();
        // Alt+Enter belongs to the window; the game must not also take it as a confirm key.
        if (sym != SDLK_F11) break;
      }
      Press(KeyCodes::FromSdlKey(sym));
      break;
    }
    case SDL_KEYUP:
      Release(KeyCodes::FromSdlKey(e.key.keysym.sym));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) Press(KeyCodes::FromMouseButton(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) Release(KeyCodes::FromMouseButton(e.button.button));
      break;
    case SDL_MOUSEMOTION:
      mousePosition_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      // Several motions in one frame add up. SDL's y grows downwards, so it is negated to make
      // upward movement positive; mousePosition_ keeps SDL's direction.
      mouseDelta_ += Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
      break;
    case SDL_MOUSEWHEEL:
      wheelDelta_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event, which is a device index; for the removal and button events below it is
      // an instance id.
      if (controllersOpen_) OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      KeyCode k = KeyCodes::FromControllerButton(e.cbutton.button);
      // insert tells whether the button was new for this pad, so one pad adds at most one hold per
      // key code.
      if (k != KeyCode::None && controllerHeld_[e.cbutton.which].insert(k).second) Press(k);
      break;
    }
    case SDL_CONTROLLERBUTTONUP: {
      KeyCode k = KeyCodes::FromControllerButton(e.cbutton.button);
      if (k != KeyCode::None && controllerHeld_[e.cbutton.which].erase(k)) Release(k);
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys released while another window had the focus never reach us: let them go now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys();
      break;
    default:
      break;
  }
}

bool InputModule::GetKey(KeyCode key) {
  BeginFrameIfNew();
  return held_.count(key) > 0;
}
bool InputModule::GetKeyDown(KeyCode key) {
  // A query may be the first use of input in a frame; without this call it would repeat the
  // previous frame's presses.
  BeginFrameIfNew();
  return down_.count(key) > 0;
}
bool InputModule::GetKeyUp(KeyCode key) {
  BeginFrameIfNew();
  return up_.count(key) > 0;
}
bool InputModule::anyKey() {
  BeginFrameIfNew();
  return !held_.empty();
}
bool InputModule::anyKeyDown() {
  BeginFrameIfNew();
  return !down_.empty();
}

float InputModule::ControllerAxis(int axis) const {
  // Of all controllers (and the injected one), the one pushed furthest speaks.
  float best = injectedAxes_[axis];
  for (const auto& [id, pad] : controllers_) {
    // SDL's range is -32768 to 32767, so the lowest value divides to slightly below -1 and needs
    // the clamp.
    float v = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis)) / 32767.0f;
    v = std::clamp(v, -1.0f, 1.0f);
    // Sizes are compared without sign: an injected 0.3 against a pad at -0.8 gives -0.8. On a tie
    // the earlier one stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float InputModule::GetAxisRaw(const std::string& name) {
  BeginFrameIfNew();
  const InputAxis* axis = axes_->Find(name);
  if (!axis) return 0;
  float v = 0;
  switch (axis->source) {
    case AxisSource::ControllerAxis: v = ControllerAxis(axis->axis); break;
    case AxisSource::MouseX: v = mouseDelta_.x; break;
    case AxisSource::MouseY: v = mouseDelta_.y; break;
    case AxisSource::ScrollWheel: v = wheelDelta_; break;
  }
  // The dead zone cuts off without rescaling: with 0.2, a value of 0.19 gives 0 and 0.25 stays
  // 0.25. Mouse movement passes the same test but is not limited to -1..1.
  if (std::fabs(v) < axis->deadZone) return 0;
  return axis->invert ? -v : v;
}

InputModule& InputModule::Install(App& app) {
  // A second module would take over current and listen to the same events, so an existing one is
  // returned.
  InputModule* module = app.GetModule<InputModule>();
  if (!module) module = app.AddModule(std::make_unique<InputModule>(app));
  return *module;
}

// --- the facade ---------------------------------------------------------------------------

namespace Input {
// With no current module these functions give false, zero or a default position, so callers need
// no check of their own.
bool GetKey(KeyCode key) { auto* m = InputModule::Current(); return m && m->GetKey(key); }
bool GetKeyDown(KeyCode key) { auto* m = InputModule::Current(); return m && m->GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { auto* m = InputModule::Current(); return m && m->GetKeyUp(key); }
bool anyKey() { auto* m = InputModule::Current(); return m && m->anyKey(); }
bool anyKeyDown() { auto* m = InputModule::Current(); return m && m->anyKeyDown(); }
float GetAxisRaw(const std::string& name) { auto* m = InputModule::Current(); return m ? m->GetAxisRaw(name) : 0.0f; }
Vector2 mousePosition() { auto* m = InputModule::Current(); return m ? m->mousePosition() : Vector2{}; }
int connectedControllers() { auto* m = InputModule::Current(); return m ? m->connectedControllers() : 0; }
}  // namespace Input

}  // namespace Engine
