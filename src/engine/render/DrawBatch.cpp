#include "engine/render/DrawBatch.h"

namespace Engine {

void DrawBatch::Begin() {
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
  clipped_ = false;
  drawCalls_ = 0;
  vertexTotal_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawBatch::SetClip(const SDL_Rect* clip) {
  bool same = clip ? (clipped_ && clip->x == clip_.x && clip->y == clip_.y && clip->w == clip_.w && clip->h == clip_.h)
                   : !clipped_;
  if (same) return;
  Flush();
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  SDL_RenderSetClipRect(renderer_, clip ? &clip_ : nullptr);
}

void DrawBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  auto ok = [&](int k) { return k >= 0 && k < vertexCount; };
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (!ok(indices[i]) || !ok(indices[i + 1]) || !ok(indices[i + 2])) continue;  // a broken triangle is dropped
    indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
  }
  vertexTotal_ += vertexCount;
}

void DrawBatch::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace Engine
