#pragma once
// Collects coloured, textured triangles and hands them to SDL_RenderGeometry in as few calls
// as the texture and clip changes allow. With the software renderer, axis-aligned quads of
// one colour (images, glyphs, fills: nearly everything a screen has) go through SDL's
// rectangle copy and fill instead, which are many times cheaper than its triangle
// rasteriser; opaque fills are drawn without blending. The software path also records the
// frame and compares it with the last one: only the rectangle that changed is cleared, drawn
// again and pushed to the window.
#include <cstdint>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

namespace Engine {

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer);
  ~DrawBatch();
  DrawBatch(const DrawBatch&) = delete;
  DrawBatch& operator=(const DrawBatch&) = delete;
  // The software path: the surface the renderer draws into. Pictures are prepared in its
  // pixel format, and translucent fills of one colour are blended straight into it.
  void SetTarget(SDL_Surface* target) { target_ = target; }
  void Begin();
  // Clip in renderer pixels; nullptr draws unclipped.
  void SetClip(const SDL_Rect* clip);
  // Room for n more vertices; returns the index of the first.
  void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  void Flush();
  // The software path: draws the recorded frame where it differs from the last one, after
  // clearing that part to the colour; returns the rectangle drawn (empty when nothing
  // changed). The accelerated path has drawn already and returns the whole output.
  SDL_Rect Finish(SDL_Color clear);
  // The next Finish draws everything (the window's pixels were lost or resized).
  void Invalidate() { haveLast_ = false; }
  // Whether a layer under the changing draws is kept (its pixels take a window's worth).
  bool keepsLayer() const { return under_ > 0; }
  int drawCalls() const { return drawCalls_; }
  int vertexCount() const { return vertexTotal_; }
  bool software() const { return software_; }

 private:
  // Draws the two triangles at indices[0..5] as one rectangle copy or fill when they are an
  // axis-aligned quad of one colour; false when they are not.
  bool DrawAsRect(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices);
  // A translucent rectangle of one colour, blended into the target directly: SDL blends such
  // fills a pixel and a channel at a time, at a cost a full-window fade cannot afford.
  bool BlendFill(SDL_FRect rect, SDL_Color color);
  // The pixel format pictures are prepared in: the target's, with alpha.
  std::uint32_t PreparedFormat() const;
  static bool Covers(const SDL_Rect& outer, const SDL_Rect& inner);
  // The part drawn again is cleared just before the first draw that does not cover it all.
  void ClearFirst();
  // The layer under a change: the target's pixels in `area` after the first `count` draws,
  // kept (KeepUnder), put back in place of drawing them again (PutUnderBack), or let go.
  void KeepUnder(std::size_t count, SDL_Rect area);
  void PutUnderBack(SDL_Rect area);
  void DropUnder();
  static void CopyPixels(SDL_Surface* from, SDL_Point at, SDL_Surface* to, SDL_Point into, int w, int h);

  struct Op {
    SDL_Texture* texture;
    bool clipped;
    SDL_Rect clip;
    int v0, vn, i0, in;
    SDL_Rect bounds;
  };
  bool SameOp(const Op& a, const Op& b) const;
  // Whether the op is an upright rectangle of opaque pixels over all of area.
  bool CoversOpaquely(const Op& op, const SDL_Rect& area) const;
  void Emit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  SDL_Surface* target_ = nullptr;
  bool software_ = false;
  bool recording_ = false;
  bool haveLast_ = false;
  int lastW_ = 0, lastH_ = 0;
  std::uint64_t lastUploads_ = 0;
  std::vector<Op> ops_, lastOps_;
  std::vector<SDL_Vertex> opVertices_, lastOpVertices_;
  std::vector<int> opIndices_, lastOpIndices_;
  SDL_Texture* texture_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int vertexTotal_ = 0;
  bool clearPending_ = false;
  SDL_Rect clearRect_{};
  SDL_Color clearColor_{};
  SDL_Surface* underPixels_ = nullptr;
  std::size_t under_ = 0;  // draws the kept layer holds; 0: none kept
  SDL_Rect underRect_{};
  std::size_t lastSame_ = 0;
  SDL_Rect lastDamage_{};
};

}  // namespace Engine
