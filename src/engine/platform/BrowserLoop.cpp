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

// What a frame's answer asks of the loop: stop, sleep (the animation frames pause and a timer
// is set), or go on at the next animation frame.
void Follow(double wait) {
  if (wait < 0) {
    emscripten_cancel_main_loop();
    return;
  }
  if (wait > 1.0 / 60.0) {
    if (!sleeping) emscripten_pause_main_loop();
    sleeping = true;
    // Whole milliseconds, rounded up, so a delay is never woken a frame early.
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    EM_ASM({ Module.orinSleep($0); }, ms);
  } else if (sleeping) {
    sleeping = false;
    emscripten_resume_main_loop();
  }
}

void Tick() { Follow(Frame()()); }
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

// A sleep ran out with nothing having woken it: one frame straight from the timer. Asking the
// browser for an animation frame instead would have it produce a frame of the page each time,
// which costs more than the idle step itself.
extern "C" EMSCRIPTEN_KEEPALIVE void orin_browser_timer() {
  if (!Engine::BrowserLoop::sleeping) return;
  Engine::BrowserLoop::Follow(Engine::BrowserLoop::Frame()());
}

#else

namespace Engine::BrowserLoop {
void Run(std::function<double()>) {}
void Wake() {}
}  // namespace Engine::BrowserLoop

#endif
