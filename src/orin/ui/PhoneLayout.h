#pragma once
// The phone's layout (docs/style.md, "On a phone"): where the platform says the screen is a
// small touch screen, the screens' builders choose larger controls and spacing, so every
// control takes a fingertip's tap (Engine::TouchTargets::FingerSize, 132 canvas units: 44 CSS
// pixels on a phone held sideways) and none takes its neighbour's.
#include "engine/ui/TouchTargets.h"

namespace Orin::Ui {

inline bool PhoneLayout() { return Engine::TouchTargets::SmallTouchScreen(); }

// Picks the phone's measure or the desktop's.
template <class T>
T ForScreen(T desktop, T phone) {
  return PhoneLayout() ? phone : desktop;
}

}  // namespace Orin::Ui
