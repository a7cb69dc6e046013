#pragma once
// Collects coloured, textured triangles and hands them to SDL_RenderGeometry in as few calls
// as the texture and clip changes allow. With the software renderer, axis-aligned quads of
// one colour (images, glyphs, fills: nearly everything a screen has) go through SDL's
// rectangle copy and fill instead, which are many times cheaper than its triangle
// rasteriser; opaque fills are drawn without blending.
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

namespace Engine {

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer);
  void Begin();
  // Clip in renderer pixels; nullptr draws unclipped.
  void SetClip(const SDL_Rect* clip);
  // Room for n more vertices; returns the index of the first.
  void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  void Flush();
  int drawCalls() const { return drawCalls_; }
  int vertexCount() const { return vertexTotal_; }
  bool software() const { return software_; }

 private:
  // Draws the two triangles at indices[0..5] as one rectangle copy or fill when they are an
  // axis-aligned quad of one colour; false when they are not.
  bool DrawAsRect(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Texture* texture_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int vertexTotal_ = 0;
};

}  // namespace Engine
