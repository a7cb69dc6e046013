#pragma once
// The screen as game code sees it: supported resolutions, the window's size, full screen,
// the mouse cursor and the system clipboard. In a headless app (tests, no display) the same
// calls work on a pretend screen with fixed answers and an in-memory clipboard.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/App.h"

struct SDL_Window;

namespace Engine {

struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Distinct width × height pairs, in the platform's order (refresh rates ignored).
  virtual std::vector<Resolution> resolutions() = 0;
  virtual Resolution currentSize() = 0;  // the window's size in pixels
  virtual bool fullScreen() = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  virtual bool cursorVisible() = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual std::string clipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
};

// The pretend screen of a headless app. Tests may give it other resolutions.
class HeadlessDisplay : public DisplayBackend {
 public:
  std::vector<Resolution> resolutions() override { return resolutions_; }
  Resolution currentSize() override { return size_; }
  bool fullScreen() override { return fullScreen_; }
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool cursorVisible() override { return cursorVisible_; }
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  std::string clipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }

  void SetResolutions(std::vector<Resolution> r) { resolutions_ = std::move(r); }
  void SetCurrentSize(Resolution r) { size_ = r; }

 private:
  std::vector<Resolution> resolutions_{{1920, 1080}, {1600, 900}, {1280, 720}};
  Resolution size_{1920, 1080};
  bool fullScreen_ = false;
  bool cursorVisible_ = true;
  std::string clipboard_;
};

// The real screen, through SDL and the app's window.
class SdlDisplay : public DisplayBackend {
 public:
  explicit SdlDisplay(SDL_Window* window) : window_(window) {}
  std::vector<Resolution> resolutions() override;
  Resolution currentSize() override;
  bool fullScreen() override;
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetFullScreen(bool fullScreen) override;
  bool cursorVisible() override;
  void SetCursorVisible(bool visible) override;
  std::string clipboardText() override;
  void SetClipboardText(const std::string& text) override;

 private:
  int DisplayIndex() const;
  void RememberWindowedSize();
  SDL_Window* window_;
  // Not every window manager (or none at all) gives the window its old size back after full
  // screen, so we put it back ourselves.
  Resolution windowedSize_{};
};

namespace Display {
std::vector<Resolution> resolutions();
Resolution currentSize();
int width();
int height();
bool fullScreen();
void SetFullScreen(bool fullScreen);
void ToggleFullScreen();
void SetResolution(int width, int height, bool fullScreen);
bool cursorVisible();
void SetCursorVisible(bool visible);
std::string clipboardText();
void SetClipboardText(const std::string& text);

// The running app's screen (made on first use); its HeadlessDisplay when headless, else null.
DisplayBackend& Backend();
HeadlessDisplay* Headless();
}  // namespace Display

}  // namespace Engine
