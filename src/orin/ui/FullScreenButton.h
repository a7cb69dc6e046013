#pragma once
// Switches between full screen at the display's largest size and a window of about two
// thirds of it.
#include <vector>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Display.h"
#include "engine/ui/EventHandlers.h"

namespace Orin {

class FullScreenButton : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  // A page may enter full screen only while the browser handles the player's own input, and
  // the game reads a tap a frame after the browser has seen it: asked for when the finger or
  // the button goes down, the switch is granted at the release of that same tap (asked for at
  // the click, it would wait for the next one). Keys switch at their press as ever.
#ifdef __EMSCRIPTEN__
  bool switchOnPress = true;
#else
  bool switchOnPress = false;
#endif

  // The display's distinct sizes, in the platform's order.
  static std::vector<Engine::Resolution> GetResolutions();
  // The greatest width, ties broken by the greatest height; the current size when the
  // display offers none.
  static Engine::Resolution SuggestFullScreenSize();
  // The largest offered size within two thirds of the largest width and height; the current
  // size when none fits.
  static Engine::Resolution SuggestWindowedSize();
  // The same choices over a given list (what the two above use).
  static Engine::Resolution Largest(const std::vector<Engine::Resolution>& sizes, Engine::Resolution otherwise);
  static Engine::Resolution Windowed(const std::vector<Engine::Resolution>& sizes, Engine::Resolution otherwise);

  // Bound to the button. With switchOnPress the page's own full screen is toggled (the
  // browser sizes the canvas); otherwise a display size is chosen as above.
  void OnClicked();
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;

 private:
  void Switch();
  bool switchedOnPress_ = false;  // the press of the tap now ending has switched already
  std::int64_t releasedFrame_ = -1;
};

}  // namespace Orin
