#include "engine/platform/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>
#include <utility>

// web/library.js: brings in what SDL's JavaScript calls.
extern "C" void orin_web_library_deps();

namespace Engine::BrowserLoop {

namespace {
std::function<double()>& Frame() {
  static std::function<double()> frame;
  return frame;
}
bool sleeping = false;

void Tick() {
  const double wait = Frame()();
  if (wait < 0) {
    emscripten_cancel_main_loop();
    return;
  }
  if (wait > 1.0 / 60.0) {
    sleeping = true;
    emscripten_pause_main_loop();
    // Whole milliseconds, rounded up, so a delay is never woken a frame early.
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    EM_ASM({ Module.orinSleep($0); }, ms);
  }
}
}  // namespace

void Wake() {
  if (!sleeping) return;
  sleeping = false;
  EM_ASM({ Module.orinCancelSleep(); });
  emscripten_resume_main_loop();
}

void Run(std::function<double()> frame) {
  orin_web_library_deps();
  Frame() = std::move(frame);
  // The page's events that end a sleep are listened to in the module's pre-js (web/pre.js).
  emscripten_set_main_loop(&Tick, 0, 1);
}

}  // namespace Engine::BrowserLoop

extern "C" EMSCRIPTEN_KEEPALIVE void orin_browser_wake() { Engine::BrowserLoop::Wake(); }

#else

namespace Engine::BrowserLoop {
void Run(std::function<double()>) {}
void Wake() {}
}  // namespace Engine::BrowserLoop

#endif
