#pragma once
// Pixels in CPU memory (an RGBA32 SDL surface) with a GPU copy made on first draw and
// refreshed after the pixels change (glyph atlases grow and gain glyphs while the game runs).
#include <cstdint>
#include <memory>

#include "engine/core/Redraw.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace Engine {

class Texture2D {
 public:
  // Takes ownership of the surface, converted to RGBA32 if needed. Throws on null.
  explicit Texture2D(SDL_Surface* surface);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // A blank (transparent) texture.
  static std::shared_ptr<Texture2D> Create(int width, int height);

  int width() const;
  int height() const;
  // The pixels. A texture that let its pixels go to a software renderer gets them back here.
  SDL_Surface* surface() const;
  // Call after writing to surface(): the GPU copy is refreshed at the next draw.
  void MarkDirty() {
    dirty_ = true;
    Redraw::Request();
  }
  // Grows the surface, keeping its pixels at the top left.
  void Resize(int width, int height);
  // The GPU copy for this renderer (nullptr if it cannot be made).
  SDL_Texture* GetTexture(SDL_Renderer* renderer);
  // Drops every GPU copy made for this renderer; the window calls it before destroying it.
  static void ReleaseAll(SDL_Renderer* renderer);
  // How many times pixels were handed to a renderer, in the whole process: a drawing that
  // compares frames knows from it that some texture's contents changed.
  static std::uint64_t uploads();
  // Smooth (linear) scaling, or nearest for pixel-exact drawing.
  bool linear = true;
  // False: once a software renderer holds a copy of the pixels (in memory too), this one lets
  // its own go. For pictures that are decoded once and never written to (sprites from files).
  bool keepPixels = true;

 private:
  void RestorePixels() const;
  mutable SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  bool streaming_ = false;  // texture_ is the only copy of the pixels
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  bool dirty_ = true;
};

}  // namespace Engine
