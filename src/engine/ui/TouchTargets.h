#pragma once
// Where a finger can tap each control. On a small touch screen a fingertip covers more of the
// canvas than many controls are drawn: there every control takes taps over a region of at
// least a fingertip's size, grown round its drawn rectangle into the room its neighbours
// leave. Where two grown regions would meet, each keeps its own side of the middle of the gap
// between the two drawn rectangles, so a tap always goes to the nearest control and no two
// regions overlap. A region never reaches over what is drawn in front of its control (a window
// over a screen), and never past the canvas.
//
// The raycast uses these regions: a point inside a control's region hits the control even where
// the point is outside what it draws, unless something in front of the control is there. With a
// minimum of 0 (the desktop) every region is the control's own rectangle and nothing changes.
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Graphic;
class Selectable;

namespace TouchTargets {

// A fingertip's tap (44 CSS pixels) on a phone held sideways, whose 360 CSS pixels of height
// show the canvas's 1080 rows.
inline constexpr float FingerSize = 132;

// Whether the screen is a small touch screen (a phone): the platform says so at start-up, and
// screens may choose larger controls and spacing where it is set. Setting it sets the minimum
// region to FingerSize (or back to 0).
bool SmallTouchScreen();
void SetSmallTouchScreen(bool small);

// The smallest side of a control's region, in canvas units (0: regions are the drawn rectangles).
float MinimumSize();

struct Region {
  Selectable* control = nullptr;
  // The front-most graphic of the control that takes the pointer: what a tap in the region hits.
  Graphic* graphic = nullptr;
  Rect drawn;   // the control's rectangle (inside its clip), canvas units
  Rect region;  // where a tap reaches it
  int depth = 0;  // drawing order of its front-most graphic
  bool clipped = false;  // partly outside its clip (scrolled partly out of a list's view)
};

// Every control a tap can reach now: shown, interactable, on a screen canvas, and not wholly
// behind something drawn in front of it (a window's controls, not the screen's behind it).
std::vector<Region> Regions();

}  // namespace TouchTargets
}  // namespace Engine
