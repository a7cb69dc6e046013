#pragma once
// Every SDL event the window module polls, once per frame, before anything else of the frame
// runs. Input, display and pointer code subscribe here instead of polling SDL themselves, so
// no event is taken from the queue by one part and lost to another.
//
//   auto id = Engine::PlatformEvents::Get().AddListener([](const SDL_Event& e) { ... });
//   ...
//   Engine::PlatformEvents::Get().RemoveListener(id);
//
// SDL_QUIT is forwarded like the rest and then ends the app (Application::Quit).
#include <functional>

#include <SDL2/SDL_events.h>

#include "engine/base/Event.h"

namespace Engine {

class PlatformEvents {
 public:
  using Stream = Event<const SDL_Event&>;
  // The one stream of the process; listeners outlive apps only if they forget to leave.
  static Stream& Get();
  // Hands one event to every listener (the window module calls this; tests may too).
  static void Dispatch(const SDL_Event& e) { Get().Invoke(e); }
  // The pump: takes every event SDL has queued, shows it to `first` (the window, which must
  // know its new size before anybody maps a pointer) and then to the listeners. Does nothing
  // before SDL's event system is up.
  static void Pump(const std::function<void(const SDL_Event&)>& first = {});

  // Blocks until an event is queued (left in the queue for Pump) or the timeout passes; sleeps
  // instead when SDL's event system is not up. True when an event is there.
  static bool WaitForEvent(int timeoutMs);
  // From any thread: ends a WaitForEvent early (work came back from a worker).
  static void Wake();
};

}  // namespace Engine
