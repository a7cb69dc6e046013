#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/DisplayWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

// --- headless -----------------------------------------------------------------------------

void HeadlessDisplay::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  size_ = {width, height};
  fullScreen_ = fullScreen;
}

// --- SDL ----------------------------------------------------------------------------------

int SdlDisplay::DisplayIndex() const {
  int i = SDL_GetWindowDisplayIndex(window_);
  return i < 0 ? 0 : i;
}

std::vector<Resolution> SdlDisplay::resolutions() {
  std::vector<Resolution> out;
  int display = DisplayIndex();
  int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    Resolution r{mode.w, mode.h};
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  if (out.empty()) out.push_back(currentSize());
  return out;
}

Resolution SdlDisplay::currentSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool SdlDisplay::fullScreen() {
#ifdef __EMSCRIPTEN__
  // In a browser the page itself fills the screen: see SetFullScreen.
  return EM_ASM_INT({ return typeof document !== 'undefined' && document.fullscreenElement ? 1 : 0; }) != 0;
#else
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
#endif
}

void SdlDisplay::RememberWindowedSize() {
  if (!fullScreen()) windowedSize_ = currentSize();
}

void SdlDisplay::SetResolution(int width, int height, bool full) {
  if (width <= 0 || height <= 0) return;
  int display = DisplayIndex();
  if (full) {
    RememberWindowedSize();
    SDL_DisplayMode desktop;
    bool isDesktop = SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w == width && desktop.h == height;
    if (isDesktop) {
      // The desktop's own size: no mode switch, so switching back and forth is instant.
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_DisplayMode want{0, width, height, 0, nullptr}, got;
      if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
        Log::Warning(std::string("cannot switch to full screen: ") + SDL_GetError());
    }
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlDisplay::SetFullScreen(bool full) {
  if (full == fullScreen()) return;
#ifdef __EMSCRIPTEN__
  // The whole page goes full screen, and the canvas follows the page's new size as it follows
  // any resize (SDL's own full screen of the canvas alone kept the old drawing size). Where it
  // can, a phone turns to the game's landscape then. The browser grants full screen only while
  // it handles the player's own input: asked for between two events, the request waits for
  // the next one (emscripten's deferred calls), which is a tap's release when asked at its press.
  EM_ASM({
    if (typeof document === 'undefined') return;
    var full = $0 !== 0;
    var go = function() {
      if (full) {
        var page = document.documentElement;
        if (document.fullscreenElement || !page.requestFullscreen) return;
        page.requestFullscreen().then(function() {
          if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
        }).catch(function(e) { console.warn('Orin: the page could not go full screen: ' + e); });
      } else if (document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(function() {});
      }
    };
    if (!full || typeof JSEvents === 'undefined' || JSEvents.canPerformEventHandlerRequests()) go();
    else JSEvents.deferCall(go, 1, []);
  }, full ? 1 : 0);
  return;
#endif
  if (full) RememberWindowedSize();
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    return;
  }
  if (!full && windowedSize_.width > 0 && windowedSize_.height > 0)
    SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
}

bool SdlDisplay::cursorVisible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
void SdlDisplay::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

std::string SdlDisplay::clipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlDisplay::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
  // In a page SDL only keeps the text to itself: hand it to the browser's clipboard (this runs
  // in the frame right after the tap, while the page may still write to it), or, where the
  // asynchronous clipboard is missing or refuses, copy it from a hidden text field.
  EM_ASM(
      {
        const text = UTF8ToString($0);
        const byField = () => {
          const field = document.createElement('textarea');
          field.value = text;
          field.setAttribute('readonly', '');
          field.style.position = 'fixed';
          field.style.opacity = '0';
          document.body.appendChild(field);
          field.select();
          let copied = false;
          try { copied = document.execCommand('copy'); } catch (e) {}
          field.remove();
          if (!copied) console.warn('cannot set the clipboard: the browser refused');
        };
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(byField);
        else byField();
      },
      text.c_str());
#endif
}

// --- the running app's screen -------------------------------------------------------------

namespace {
class DisplayModule : public AppModule {
 public:
  explicit DisplayModule(App& app) : app_(app) { Refresh(); }
  DisplayBackend& backend() {
    // Asked before the window opened: look again until there is one.
    if (!windowed_ && !app_.options().headless) Refresh();
    return *backend_;
  }

 private:
  void Refresh() {
    SDL_Window* window = FindDisplayWindow(app_);
    if (window) {
      backend_ = std::make_unique<SdlDisplay>(window);
      windowed_ = true;
    } else if (!backend_) {
      backend_ = std::make_unique<HeadlessDisplay>();
    }
  }
  App& app_;
  std::unique_ptr<DisplayBackend> backend_;
  bool windowed_ = false;
};

// Without any app (tools, early start-up) a pretend screen still answers.
HeadlessDisplay& Fallback() {
  static HeadlessDisplay display;
  return display;
}
}  // namespace

namespace Display {

DisplayBackend& Backend() {
  App* app = App::TryCurrent();
  if (!app) return Fallback();
  auto* module = app->GetModule<DisplayModule>();
  if (!module) module = app->AddModule(std::make_unique<DisplayModule>(*app));
  return module->backend();
}

HeadlessDisplay* Headless() { return dynamic_cast<HeadlessDisplay*>(&Backend()); }

std::vector<Resolution> resolutions() { return Backend().resolutions(); }
Resolution currentSize() { return Backend().currentSize(); }
int width() { return currentSize().width; }
int height() { return currentSize().height; }
bool fullScreen() { return Backend().fullScreen(); }
void SetFullScreen(bool full) { Backend().SetFullScreen(full); }
void ToggleFullScreen() { SetFullScreen(!fullScreen()); }
void SetResolution(int w, int h, bool full) { Backend().SetResolution(w, h, full); }
bool cursorVisible() { return Backend().cursorVisible(); }
void SetCursorVisible(bool visible) { Backend().SetCursorVisible(visible); }
std::string clipboardText() { return Backend().clipboardText(); }
void SetClipboardText(const std::string& text) { Backend().SetClipboardText(text); }

}  // namespace Display

}  // namespace Engine
