/*
 * Holds the window's size in points and in pixels, and works out the letterbox afresh for each
 * conversion, so a resize needs nothing but SetSize. Pointer positions convert through the window
 * size; CanvasToPixel fits the canvas to the pixel size instead.
 */
#include "engine/render/Screen.h"

namespace Engine {

namespace {
Vector2Int gWindow{1920, 1080};
Vector2Int gPixels{1920, 1080};
}  // namespace

Letterbox Letterbox::Fit(Vector2 reference, Vector2 window) {
  Letterbox box;
  if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return box;
  // The smaller ratio makes both sides fit: in a 1000 × 1000 window the canvas becomes 1000 ×
  // 562.5, with bars of 218.75 above and below.
  box.scale = std::min(window.x / reference.x, window.y / reference.y);
  float w = reference.x * box.scale, h = reference.y * box.scale;
  box.viewport = {(window.x - w) / 2, (window.y - h) / 2, w, h};
  return box;
}

void Screen::SetSize(Vector2Int windowPoints, Vector2Int pixels) {
  // At least 1 each way, because the scale and the density are divided by.
  gWindow = {std::max(1, windowPoints.x), std::max(1, windowPoints.y)};
  gPixels = {std::max(1, pixels.x), std::max(1, pixels.y)};
}
Vector2Int Screen::windowSize() { return gWindow; }
Vector2Int Screen::pixelSize() { return gPixels; }

static Letterbox WindowBox() {
  return Letterbox::Fit({Screen::ReferenceWidth, Screen::ReferenceHeight},
                        {static_cast<float>(gWindow.x), static_cast<float>(gWindow.y)});
}

float Screen::canvasScale() { return WindowBox().scale; }
Rect Screen::canvasViewport() { return WindowBox().viewport; }
float Screen::pixelDensity() { return static_cast<float>(gPixels.x) / static_cast<float>(gWindow.x); }

Vector2 Screen::WindowToScreen(Vector2 p) { return {p.x, static_cast<float>(gWindow.y) - p.y}; }

Vector2 Screen::ScreenToCanvas(Vector2 p) {
  Letterbox box = WindowBox();
  return {(p.x - box.viewport.x) / box.scale, (p.y - box.viewport.y) / box.scale};
}

Vector2 Screen::CanvasToScreen(Vector2 c) {
  Letterbox box = WindowBox();
  return {box.viewport.x + c.x * box.scale, box.viewport.y + c.y * box.scale};
}

Vector2 Screen::CanvasToPixel(Vector2 c) {
  Letterbox box = Letterbox::Fit({ReferenceWidth, ReferenceHeight},
                                 {static_cast<float>(gPixels.x), static_cast<float>(gPixels.y)});
  // The y axis turns over here: with 1920 × 1080 pixels, canvas y 0 is pixel y 1080.
  return {box.viewport.x + c.x * box.scale, static_cast<float>(gPixels.y) - (box.viewport.y + c.y * box.scale)};
}

}  // namespace Engine
