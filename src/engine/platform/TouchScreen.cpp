/*
 * Looks for the flag on the command line first; only a browser build then asks the page's
 * JavaScript about its pointer and screen.
 */
#include "engine/platform/TouchScreen.h"

#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, orin_small_touch_screen, (int shortSide), {
  var coarse = (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches) ||
               (typeof navigator !== 'undefined' && navigator.maxTouchPoints > 0);
  if (typeof screen === 'undefined' || !coarse) return 0;
  return Math.min(screen.width, screen.height) <= shortSide ? 1 : 0;
});
// clang-format on
#endif

namespace Engine::TouchScreen {

bool IsSmall(int argc, const char* const* argv) {
  // Starts at 1 to pass over the program's own name; the match is exact, so --phone=1 does not
  // count.
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::string_view(argv[i]) == "--phone") return true;
#ifdef __EMSCRIPTEN__
  return orin_small_touch_screen(PhoneShortSide) != 0;
#else
  return false;
#endif
}

}  // namespace Engine::TouchScreen
