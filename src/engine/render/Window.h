#pragma once
// The window and its drawing: an SDL window titled after the app (resizable, 16:9, fitting
// the display) with an SDL renderer, accelerated where the machine has one. In headless mode
// the same drawing goes into an off-screen surface through SDL's software renderer, so tests
// and screenshots see exactly what a player would.
//
// Each frame it polls SDL's events (forwarding them to PlatformEvents), and in the drawing
// phase draws every canvas and world sprite in order. Install it once per app:
//
//   auto& window = Engine::WindowModule::Install(app);
//   ...
//   window.Screenshot("shot.png");
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/App.h"

#include <SDL2/SDL_rect.h>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class DrawBatch;

struct RenderStats {
  int drawCalls = 0;
  int vertices = 0;
  int graphics = 0;
};

class WindowModule : public AppModule {
 public:
  // Opens the window (or the off-screen surface when the app is headless, or when no display
  // can be opened) and registers the image and font loaders. Returns the app's module if one
  // is already installed.
  static WindowModule& Install(App& app);
  // The module of the running app, or nullptr.
  static WindowModule* Current();

  // What draws the scenes into the batch each frame. The window sits below the user
  // interface and knows no canvases: the interface puts its canvas queue here when its first
  // canvas wakes; until then the window draws the world sprites alone.
  using SceneDrawer = void (*)(App& app, SDL_Renderer* renderer, DrawBatch& batch, RenderStats& stats);
  static void SetSceneDrawer(SceneDrawer drawer);

  explicit WindowModule(App& app);
  ~WindowModule() override;

  SDL_Window* sdlWindow() const { return window_; }  // nullptr when headless
  SDL_Renderer* renderer() const { return renderer_; }
  bool headless() const { return window_ == nullptr; }
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }

  // Size of the off-screen surface in headless mode (default 1920 × 1080).
  void SetHeadlessSize(int width, int height);

  // The colour of the bars around the letterboxed canvas and of the empty canvas.
  Color clearColor = Color::black();

  // Writes the last drawn frame as PNG. False (with a log line) when it cannot.
  bool Screenshot(const std::filesystem::path& path);
  // A copy of the last drawn frame in RGBA32; the caller frees it with SDL_FreeSurface.
  SDL_Surface* ReadPixels();

  // Draws one frame now (the frame loop does this in its drawing phase).
  void Render();
  const RenderStats& lastFrame() const { return stats_; }
  // Frames the loop has drawn (and presented) so far; frames where nothing visible changed
  // are skipped and not counted. Render() and screenshots draw without counting.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  void PollEvents(App& app) override;
  void Draw(App& app) override;
  bool PacesFrames() const override { return vsync_; }
  void Shutdown(App& app) override;

 private:
  void OpenWindow();
  void OpenHeadless(int width, int height);
  void UpdateScreenSize();
  void SetScreenSize(Vector2Int window, Vector2Int pixels);

  App& app_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  bool accelerated_ = false;
  bool vsync_ = false;
  bool sdlVideo_ = false;
  std::unique_ptr<DrawBatch> batch_;
  RenderStats stats_;
  std::uint64_t framesDrawn_ = 0;
  SDL_Rect damage_{0, 0, 0, 0};  // what the last Render drew
  Vector2Int shownWindowSize_{}, shownPixelSize_{};
};

}  // namespace Engine
