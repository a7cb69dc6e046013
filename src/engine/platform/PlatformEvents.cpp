/*
 * Drains SDL's event queue to one shared stream of listeners, and lets a thread sleep until an
 * event or a Wake arrives.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/Application.h"

namespace Engine {

PlatformEvents::Stream& PlatformEvents::Get() {
  static Stream stream;
  return stream;
}

void PlatformEvents::Pump(const std::function<void(const SDL_Event&)>& first) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (first) first(e);
    Dispatch(e);
    // Comes after Dispatch, so listeners see SDL_QUIT before the quit handler runs.
    if (e.type == SDL_QUIT) Application::Quit();
  }
}

namespace {
std::atomic<Uint32> wakeEvent{0};
}

bool PlatformEvents::WaitForEvent(int timeoutMs) {
  if (timeoutMs < 0) timeoutMs = 0;
  if (!SDL_WasInit(SDL_INIT_EVENTS)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
  }
  // Zero means no wake type is registered yet; until the first wait registers one, Wake does
  // nothing.
  if (wakeEvent.load() == 0) {
    Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) wakeEvent.store(type);
  }
  return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
}

void PlatformEvents::Wake() {
  Uint32 type = wakeEvent.load();
  if (type == 0 || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

}  // namespace Engine
