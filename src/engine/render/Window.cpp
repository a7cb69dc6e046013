#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Redraw.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldDrawing.h"

namespace Engine {

namespace {
WindowModule* gCurrent = nullptr;

// The largest 16:9 size that leaves room for the desktop's panels and the title bar.
Vector2Int FittingSize(SDL_Rect usable) {
  static const Vector2Int sizes[] = {{1920, 1080}, {1600, 900}, {1280, 720}, {960, 540}, {640, 360}};
  for (auto s : sizes)
    if (s.x <= usable.w * 9 / 10 && s.y <= usable.h * 9 / 10) return s;
  return {640, 360};
}

// When the program started, near enough: the first frame's log line counts from here.
const auto programStart = std::chrono::steady_clock::now();

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Why the accelerated renderer cannot be worth having here, or empty when it may be. Known
// without loading any graphics library: a forced choice, a software-only request to Mesa, or
// no graphics driver at all.
std::string SoftwareWithoutAsking(bool& forcedAccelerated) {
  forcedAccelerated = false;
  if (const char* r = std::getenv("ORIN_RENDERER"); r && *r) {
    std::string choice = Lower(r);
    if (choice == "software") return "ORIN_RENDERER=software";
    if (choice == "accelerated") {
      forcedAccelerated = true;
      return {};
    }
  }
  if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && *s && std::string(s) != "0" && Lower(s) != "false")
    return "LIBGL_ALWAYS_SOFTWARE is set";
#ifdef __linux__
  std::error_code ec;
  if (!std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec))
    return "no graphics driver (no /dev/dri)";
#endif
  return {};
}

// The OpenGL renderer's own name (Mesa names its rasterisers llvmpipe, softpipe and swrast),
// or empty when the renderer is not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (!info.name || std::string(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
  std::string n = Lower(glRenderer);
  return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
         n.find("swrast") != std::string::npos || n.find("software rasterizer") != std::string::npos;
}
}  // namespace

WindowModule& WindowModule::Install(App& app) {
  if (auto* m = app.GetModule<WindowModule>()) return *m;
  RegisterImageLoaders(app.resources());
  return *app.AddModule(std::make_unique<WindowModule>(app));
}

WindowModule* WindowModule::Current() { return gCurrent; }

namespace {
WindowModule::SceneDrawer sceneDrawer = &DrawWorldSprites;
}

void WindowModule::SetSceneDrawer(SceneDrawer drawer) { sceneDrawer = drawer; }

WindowModule::WindowModule(App& app) : app_(app) {
  if (app.options().headless) {
    OpenHeadless(1920, 1080);
  } else {
    OpenWindow();
    if (!renderer_) OpenHeadless(1920, 1080);
  }
  gCurrent = this;
}

WindowModule::~WindowModule() {
  Shutdown(app_);
  if (gCurrent == this) gCurrent = nullptr;
}

void WindowModule::OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("no display could be opened (") + SDL_GetError() + "); drawing off-screen");
    return;
  }
  sdlVideo_ = true;
  SDL_Rect usable{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &usable);
  Vector2Int size = FittingSize(usable);
  auto createWindow = [&] {
    window_ = SDL_CreateWindow(app_.options().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) SDL_SetWindowMinimumSize(window_, 320, 180);
    return window_ != nullptr;
  };
  if (!createWindow()) {
    Log::Warning(std::string("no window could be opened (") + SDL_GetError() + "); drawing off-screen");
    return;
  }
  // A software rasteriser behind OpenGL costs far more than SDL's own software renderer
  // (shaders compiled per draw, a compiler library and a thread per core in memory): where
  // that is all the machine has, draw in software straight into the window's surface.
  std::string why;
  const char* driver = SDL_GetCurrentVideoDriver();
  bool forcedAccelerated = false;
  if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen"))
    why = std::string("the ") + driver + " display has no graphics card";
  else
    why = SoftwareWithoutAsking(forcedAccelerated);
  if (why.empty()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    } else if (std::string gl = GlRendererName(renderer_); !forcedAccelerated && IsSoftwareRasteriser(gl)) {
      why = "OpenGL would be the software rasteriser " + gl;
      // The window was made for OpenGL; a fresh one lets the GL library go again.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      if (!createWindow()) {
        Log::Warning(std::string("no window could be opened (") + SDL_GetError() + "); drawing off-screen");
        return;
      }
    }
  }
  if (!renderer_) {
    // SDL would otherwise put the window's surface on an OpenGL texture again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Warning(std::string("no renderer for the window (") + SDL_GetError() + "); drawing off-screen");
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  vsync_ = accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;  // a software present never waits
  Log::Info(std::string("renderer ") + info.name + (vsync_ ? " with vsync" : "") +
            (accelerated_ ? "" : ": " + (why.empty() ? std::string("no other could be made") : why)));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batch_ = std::make_unique<DrawBatch>(renderer_);
  UpdateScreenSize();
}

void WindowModule::OpenHeadless(int width, int height) {
  if (renderer_) {
    Texture2D::ReleaseAll(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) throw std::runtime_error(std::string("cannot draw off-screen: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  accelerated_ = false;
  vsync_ = false;
  batch_ = std::make_unique<DrawBatch>(renderer_);
  UpdateScreenSize();
}

void WindowModule::SetHeadlessSize(int width, int height) {
  if (!headless()) return;
  OpenHeadless(std::max(1, width), std::max(1, height));
}

void WindowModule::SetScreenSize(Vector2Int window, Vector2Int pixels) {
  if (window != shownWindowSize_ || pixels != shownPixelSize_) Redraw::Request();
  shownWindowSize_ = window;
  shownPixelSize_ = pixels;
  Screen::SetSize(window, pixels);
}

void WindowModule::UpdateScreenSize() {
  if (window_) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SetScreenSize({w, h}, {pw, ph});
  } else if (surface_) {
    SetScreenSize({surface_->w, surface_->h}, {surface_->w, surface_->h});
  }
}

void WindowModule::PollEvents(App&) {
  PlatformEvents::Pump([this](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    // Shown, exposed, restored, resized: whatever the window system did, draw all again.
    Redraw::Request();
    if (batch_) batch_->Invalidate();
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
      UpdateScreenSize();
  });
}

void WindowModule::Render() {
  if (!renderer_) return;
  UpdateScreenSize();
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  Color32 c = Color32::From(clearColor);
  if (!batch_->software()) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }
  if (batch_->software()) batch_->SetTarget(window_ ? SDL_GetWindowSurface(window_) : surface_);
  batch_->Begin();
  if (sceneDrawer) sceneDrawer(app_, renderer_, *batch_, stats_);
  // In software only what changed is cleared and drawn again.
  damage_ = batch_->Finish({c.r, c.g, c.b, c.a});
  stats_.drawCalls = batch_->drawCalls();
  stats_.vertices = batch_->vertexCount();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

void WindowModule::Draw(App&) {
  // Nothing visible changed: the screen already shows this frame.
  if (!Redraw::Take()) return;
  Render();
  if (window_) {
    if (!batch_->software()) {
      SDL_RenderPresent(renderer_);
    } else if (damage_.w > 0 && damage_.h > 0) {
      // Straight into the window's surface: only the changed rectangle goes to the screen.
      SDL_UpdateWindowSurfaceRects(window_, &damage_, 1);
    }
  }
  Redraw::CountFrame();
  if (++framesDrawn_ == 1 && window_) {
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStart).count();
    Log::Info("first frame drawn " + std::to_string(static_cast<int>(ms)) + " ms after start");
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.orinFirstFrame) Module.orinFirstFrame(); });  // the page's loading cover goes
#endif
  }
}

SDL_Surface* WindowModule::ReadPixels() {
  if (!renderer_) return nullptr;
  // Draw the current state: after a present the window's buffer is gone, and a headless app
  // may not have stepped yet.
  Render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (surface_) {
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, nullptr, out, nullptr);
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool WindowModule::Screenshot(const std::filesystem::path& path) {
  SDL_Surface* pixels = ReadPixels();
  if (!pixels) {
    Log::Warning("screenshot failed: nothing drawn");
    return false;
  }
  bool ok = IMG_SavePNG(pixels, path.string().c_str()) == 0;
  if (!ok) Log::Warning("screenshot failed: " + path.string() + ": " + IMG_GetError());
  SDL_FreeSurface(pixels);
  return ok;
}

void WindowModule::Shutdown(App&) {
  if (renderer_) {
    Texture2D::ReleaseAll(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  batch_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (surface_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
  }
}

}  // namespace Engine
