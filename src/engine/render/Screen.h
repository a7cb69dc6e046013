#pragma once
// The window as the canvases see it. The 1920 × 1080 reference canvas is scaled uniformly to
// fit the window and centred, with bars on the two sides that do not fit (letterbox).
//
// Three spaces:
//  * window points: SDL's mouse coordinates, origin top left, y down (the window's logical
//    size; on HiDPI displays a point may be several pixels);
//  * screen points: the same units with the origin at the bottom left, y up (what pointer
//    positions "in screen pixels" mean to game code);
//  * canvas units: 0..1920 × 0..1080 of the reference canvas, origin bottom left, y up.
// Drawing happens at the real pixel size (pixelSize), so art and text stay sharp.
#include "engine/base/Math.h"

namespace Engine {

class Screen {
 public:
  static constexpr float ReferenceWidth = 1920;
  static constexpr float ReferenceHeight = 1080;

  // Set by the window module whenever the window changes; tests may set it directly.
  static void SetSize(Vector2Int windowPoints, Vector2Int pixels);
  static Vector2Int windowSize();
  static Vector2Int pixelSize();
  static int width() { return windowSize().x; }
  static int height() { return windowSize().y; }

  // Window points per canvas unit, and the canvas's place in the window (screen points).
  static float canvasScale();
  static Rect canvasViewport();
  // Pixels per window point (2 on a typical HiDPI display).
  static float pixelDensity();

  static Vector2 WindowToScreen(Vector2 windowPoint);
  static Vector2 ScreenToCanvas(Vector2 screenPoint);
  static Vector2 CanvasToScreen(Vector2 canvasPoint);
  static Vector2 WindowToCanvas(Vector2 windowPoint) { return ScreenToCanvas(WindowToScreen(windowPoint)); }
  // Canvas units to drawing pixels, origin top left as the renderer counts them.
  static Vector2 CanvasToPixel(Vector2 canvasPoint);
};

// The letterbox of a reference size inside a window: the scale and the placed rectangle.
struct Letterbox {
  float scale = 1;
  Rect viewport;
  static Letterbox Fit(Vector2 reference, Vector2 window);
};

}  // namespace Engine
