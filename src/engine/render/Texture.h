#pragma once
// Pixels in CPU memory (an RGBA32 SDL surface) with a GPU copy made on first draw and
// refreshed after the pixels change (glyph atlases grow and gain glyphs while the game runs).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <SDL2/SDL_rect.h>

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
  // The texture that GetTexture made, from the SDL texture (nullptr for any other).
  static Texture2D* Of(SDL_Texture* texture);
  // A software renderer scales and converts a picture pixel by pixel on every draw. For a
  // picture that is never written to (keepPixels false), this is a copy of the part `source`
  // (texture pixels, top left) made once at the size it is drawn and in the window's pixel
  // format, so that drawing it is a straight copy. A few are kept per picture, the least
  // recently drawn going first (a resize makes new ones). nullptr when the picture is written
  // to, or when the copy cannot be made.
  // `format` has alpha, for pictures with transparency; `opaqueFormat` is the window's own, for
  // pictures without, which are then copied row by row.
  SDL_Texture* Prepared(SDL_Renderer* renderer, SDL_Rect source, int width, int height, std::uint32_t format,
                        std::uint32_t opaqueFormat);
  // A picture whose pixels can be made again (a sprite keeps its file's bytes): once a copy of
  // the whole picture is prepared, the full-size pixels go and are made again from here when
  // another size is needed. GetTexture then gives that copy, which shows the same picture.
  void SetReload(std::function<SDL_Surface*()> reload) { reload_ = std::move(reload); }
  bool released() const { return released_; }
  // Whether every pixel of a picture (keepPixels false) or of one of its prepared copies is
  // opaque, from its SDL texture: such a picture is copied without blending.
  static bool IsOpaque(SDL_Texture* texture);
  // For a prepared copy with transparent edges only: the opaque rectangle inside it (most of
  // it) and that part in the window's own format; {} and nullptr when there is none.
  static SDL_Texture* OpaqueMiddle(SDL_Texture* texture, SDL_Rect& inside);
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
  void DropPrepared();
  // What an SDL texture made here carries as its user data.
  struct Tag {
    Texture2D* owner;
    bool opaque;
    // A translucent copy's opaque middle (a card inside its round corners), copied again in
    // the window's own format so that it is drawn as a copy of rows; or none.
    SDL_Rect inside{0, 0, 0, 0};
    SDL_Texture* middle = nullptr;
  };
  struct PreparedCopy {
    SDL_Rect source;
    int width, height;
    std::uint32_t format;
    SDL_Texture* texture;
    std::uint64_t lastUse;
    std::unique_ptr<Tag> tag;
  };
  std::vector<PreparedCopy> prepared_;
  PreparedCopy lastAsked_{{0, 0, 0, 0}, 0, 0, 0, nullptr, 0, nullptr};
  Tag tag_{this, false};
  std::function<SDL_Surface*()> reload_;
  mutable bool reloadFailed_ = false;
  bool released_ = false;        // the full-size pixels are gone; whole_ stands for them
  SDL_Texture* whole_ = nullptr;  // the last prepared copy of the whole picture
  SDL_Surface* Reloaded() const;
  void Unrelease();  // the full-size pixels back in surface_, made again
  mutable SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  bool streaming_ = false;  // texture_ is the only copy of the pixels
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  bool dirty_ = true;
};

}  // namespace Engine
