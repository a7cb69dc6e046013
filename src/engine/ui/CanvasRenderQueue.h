#pragma once
// Turns the canvases and world sprites of the running scenes into triangles for the batch:
// world sprites and camera canvases first (by camera depth, sorting layer and order), then the
// overlay canvases, each canvas in hierarchy order.
#include <vector>

#include <SDL2/SDL_render.h>

namespace Engine {

class DrawBatch;
struct RenderStats;
class App;

class CanvasRenderQueue {
 public:
  static void Draw(App& app, SDL_Renderer* renderer, DrawBatch& batch, RenderStats& stats);
  // The user interface joins the running app's frame loop: the layout pass right before
  // drawing, and this queue as the window's scene drawer. Canvases and layouts call it when
  // they come into use; later calls do nothing.
  static void JoinFrameLoop();
};

}  // namespace Engine
