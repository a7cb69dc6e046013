/*
 * Finds the app's SDL window through its WindowModule, afresh on each call, so callers can retry.
 */
#include "engine/render/DisplayWindow.h"

#include "engine/core/App.h"
#include "engine/render/Window.h"

namespace Engine {

SDL_Window* FindDisplayWindow(App& app) {
  if (app.options().headless) return nullptr;
  auto* window = app.GetModule<WindowModule>();
  return window ? window->sdlWindow() : nullptr;
}

}  // namespace Engine
