#pragma once
// Switches between full screen at the display's largest size and a window of about two
// thirds of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Display.h"

namespace Orin {

class FullScreenButton : public Engine::Component {
 public:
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

  // Bound to the button.
  void OnClicked();
};

}  // namespace Orin
