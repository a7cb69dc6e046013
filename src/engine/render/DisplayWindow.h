#pragma once
// Which SDL window is the app's screen.
struct SDL_Window;

namespace Engine {
class App;
// The app's window, or nullptr while it has none (headless, or not opened yet).
SDL_Window* FindDisplayWindow(App& app);
}  // namespace Engine
