#pragma once
// A picture to draw: a rectangle of a texture with a pivot and a pixels-per-unit. Sprites
// from SVG keep their source and are rasterised at the size they are drawn on screen, so the
// art stays sharp in any window; the raster is made again when the drawn size changes notably.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Math.h"

namespace Engine {

class Texture2D;

class Sprite {
 public:
  // The part `rect` (pixels, origin top left) of a texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100);
  // Decoders; nullptr (with a log line naming the asset) when the bytes are not an image.
  // A PNG from a file (`source`) keeps no bytes until it is drawn: it reads the file again.
  static std::shared_ptr<Sprite> FromPng(const Bytes& bytes, const std::string& name,
                                         const std::filesystem::path& source = {});
  static std::shared_ptr<Sprite> FromSvg(const Bytes& bytes, const std::string& name);
  // A PNG or an SVG, told by content; anything else is refused with one line.
  static std::shared_ptr<Sprite> FromBytes(const Bytes& bytes, const std::string& name,
                                           const std::filesystem::path& source = {});

  const std::string& name() const { return name_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in pixels of the sprite's rectangle (for SVG, its own declared size).
  Vector2 size() const { return {rect_.width, rect_.height}; }
  // The size in world units: pixels / pixels-per-unit.
  Vector2 bounds() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  bool isVector() const { return !svg_.empty(); }

  // The texture to draw with when the sprite covers about this many screen pixels. Bitmaps
  // always give their own texture; SVG gives a raster of about that size.
  std::shared_ptr<Texture2D> TextureFor(Vector2 screenPixels) const;
  // The texture (for SVG, the last raster, made at the declared size if none was drawn yet).
  std::shared_ptr<Texture2D> texture() const;
  // UV rectangle of the sprite in its texture (0..1, v up from the bottom).
  Rect uvRect() const;
  int rasterCount() const { return rasters_; }  // how many times an SVG has been rasterised

  // A picture shown now and then (an album still) keeps its encoded bytes once decoded, so
  // that ReleasePixels can let the decoded pixels go and the next draw decodes them again.
  // Call before it is first drawn; other pictures let their bytes go when they decode.
  void SetReleasable() { releasable_ = true; }
  // Lets the decoded pixels (and their copies at window size) go. Only a releasable PNG
  // sprite does; for any other this does nothing.
  void ReleasePixels();
  // The images showing it now: when the last of them moves on or goes, a releasable sprite
  // lets its pixels go, so a window that closes lets go of the pictures it showed.
  void AddViewer() const { ++viewers_; }
  void RemoveViewer() const {
    if (viewers_ > 0 && --viewers_ == 0) const_cast<Sprite*>(this)->ReleasePixels();
  }
  // Whether the pixels are decoded now.
  bool decoded() const { return texture_ != nullptr; }

 private:
  std::string name_;
  mutable std::shared_ptr<Texture2D> texture_;  // made on first use for a PNG
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Bytes svg_;
  mutable Bytes encoded_;  // a PNG not decoded yet (or releasable)
  std::filesystem::path source_;  // or the file it is read from
  mutable bool unreadable_ = false;
  bool releasable_ = false;
  mutable int viewers_ = 0;
  static std::shared_ptr<Sprite> Decoded(const Bytes& bytes, const std::string& name);
  mutable std::shared_ptr<Texture2D> raster_;
  mutable Vector2 rasterSize_;
  mutable int rasters_ = 0;
};

// Registers ".png" and ".svg" files as sprites ("Sprite") and textures ("Texture2D").
void RegisterImageLoaders(ResourceRegistry& registry);

}  // namespace Engine
