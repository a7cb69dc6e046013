#include "engine/platform/PlatformEvents.h"

#include <SDL2/SDL.h>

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
    if (e.type == SDL_QUIT) Application::Quit();
  }
}

}  // namespace Engine
