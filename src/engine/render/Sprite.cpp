#include "engine/render/Sprite.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// PNG and WebP only (the browser's copies of the story pictures are WebP): the game's
// pictures are PNG and SVG, and SDL_image's other readers believe what their headers say (a
// 265-byte "XCF" once asked for 11 GB) before the checks here could. A WebP's size is checked
// from its header (BitmapSize) before it gets here.
SDL_Surface* Decode(const Bytes& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : IMG_isWEBP(rw) ? IMG_LoadWEBP_RW(rw) : nullptr;
  if (!surface && !IMG_isPNG(rw) && !IMG_isWEBP(rw)) SDL_SetError("neither a PNG, a WebP nor an SVG");
  SDL_RWclose(rw);
  return surface;
}

bool LooksLikeSvg(const Bytes& bytes) {
  std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 512)));
  return head.find("<svg") != std::string::npos;
}

// The value of one attribute of a tag, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    std::size_t end = tag.find(tag[p], p + 1);
    if (end == std::string::npos) return {};
    return tag.substr(p + 1, end - p - 1);
  }
  return {};
}

// A length in pixels: plain, in px, or in one of the absolute units at 96 pixels to the inch;
// 0 for anything else (em, ex and % depend on what the picture is drawn into).
float PixelLength(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !(v > 0) || !std::isfinite(v)) return 0;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  static const std::pair<const char*, float> units[] = {
      {"", 1}, {"px", 1}, {"in", 96}, {"cm", 96 / 2.54f}, {"mm", 96 / 25.4f}, {"pt", 96 / 72.0f}, {"pc", 16}};
  for (const auto& [name, pixels] : units)
    if (unit == name) return v * pixels;
  return 0;
}

// The size an SVG declares for itself, read from its root element without drawing it: width
// and height, or the view box where they are missing or relative. {0, 0} when it declares
// none; it may be out of all proportion (a tenth of a pixel, or more than a float holds): the
// caller checks.
Vector2 DeclaredSvgSize(const Bytes& bytes) {
  std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 4096)));
  std::size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  std::size_t close = text.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = " " + text.substr(open + 4, close - open - 4);
  float w = PixelLength(Attribute(tag, "width")), h = PixelLength(Attribute(tag, "height"));
  float bw = 0, bh = 0;
  if (std::string box = Attribute(tag, "viewBox"); !box.empty()) {
    for (char& c : box)
      if (c == ',') c = ' ';
    float x = 0, y = 0;
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &bw, &bh) != 4 || !(bw > 0) || !(bh > 0)) bw = bh = 0;
  }
  if (w <= 0 && bw > 0) w = h > 0 ? h * bw / bh : bw;
  if (h <= 0 && bh > 0) h = w > 0 && bw > 0 ? w * bh / bw : bh;
  if (w <= 0 || h <= 0) return {};
  return {w, h};
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = ppu > 0 ? ppu : 100;
  return s;
}

namespace {
// A PNG whose header declares more than this on a side or in all is refused with one log
// line, before anything is decoded.
constexpr int kMaxImageSide = 8192;
constexpr std::int64_t kMaxImagePixels = std::int64_t{64} << 20;

// The size a PNG declares in its header, or {0, 0} when the bytes do not start as a PNG.
Vector2Int PngSize(const Bytes& bytes) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 33) return {};
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[i]) != signature[i]) return {};
  if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return {};
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return {};
  // Kept in range for the checks below; anything this large is refused anyway.
  return {static_cast<int>(std::min<std::uint32_t>(w, 1u << 30)), static_cast<int>(std::min<std::uint32_t>(h, 1u << 30))};
}

// The size a WebP declares (its VP8, VP8L or VP8X chunk), or {0, 0} when the bytes are not one.
Vector2Int WebpSize(const Bytes& bytes) {
  if (bytes.size() < 30 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WEBP")
    return {};
  const std::string chunk(bytes.begin() + 12, bytes.begin() + 16);
  auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(bytes[i]); };
  std::uint32_t w = 0, h = 0;
  if (chunk == "VP8 ") {  // lossy: a key frame's start code, then 14 bits each
    if (at(23) != 0x9d || at(24) != 0x01 || at(25) != 0x2a) return {};
    w = (at(26) | at(27) << 8) & 0x3fff;
    h = (at(28) | at(29) << 8) & 0x3fff;
  } else if (chunk == "VP8L") {  // lossless: a signature byte, then 14 bits each, less one
    if (at(20) != 0x2f) return {};
    const std::uint32_t bits = at(21) | at(22) << 8 | at(23) << 16 | at(24) << 24;
    w = (bits & 0x3fff) + 1;
    h = ((bits >> 14) & 0x3fff) + 1;
  } else if (chunk == "VP8X") {  // extended (alpha): the canvas, 24 bits each, less one
    w = (at(24) | at(25) << 8 | at(26) << 16) + 1;
    h = (at(27) | at(28) << 8 | at(29) << 16) + 1;
  } else {
    return {};
  }
  if (w == 0 || h == 0) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

// A bitmap's size from its header (PNG or WebP), {0, 0} when it is neither.
Vector2Int BitmapSize(const Bytes& bytes) {
  const Vector2Int png = PngSize(bytes);
  return png.x > 0 ? png : WebpSize(bytes);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromPng(const Bytes& bytes, const std::string& name,
                                        const std::filesystem::path& source) {
  // A PNG is decoded when it is first drawn: a scene may load many pictures and show few.
  if (Vector2Int size = BitmapSize(bytes); size.x > 0) {
    // Refused from its header, before a byte is decoded: a 30000 x 30000 picture would ask
    // for 3.6 GB.
    if (size.x > kMaxImageSide || size.y > kMaxImageSide ||
        static_cast<std::int64_t>(size.x) * size.y > kMaxImagePixels) {
      Log::Warning(name + " is too large an image (" + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   "); at most " + std::to_string(kMaxImageSide) + " on a side and " +
                   std::to_string(kMaxImagePixels >> 20) + " M pixels");
      return nullptr;
    }
    auto s = Create(nullptr, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
    s->name_ = name;
    // From a file, the file is read again when the picture is first drawn: a scene may load
    // many pictures and show few, and their bytes would wait in memory.
    if (source.empty()) s->encoded_ = bytes;
    else s->source_ = source;
    return s;
  }
  return Decoded(bytes, name);
}

std::shared_ptr<Sprite> Sprite::Decoded(const Bytes& bytes, const std::string& name) {
  SDL_Surface* surface = bytes.empty() ? nullptr : Decode(bytes);
  if (!surface) {
    Log::Warning(name + " is not a readable image: " + IMG_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(surface);
  auto s = Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  s->name_ = name;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromSvg(const Bytes& bytes, const std::string& name) {
  // Read for its size only: the first raster is made at the size it is first drawn. Its size
  // must be told from its root element: a picture of no size draws nothing, and what SDL_image
  // would make of one in relative units could be any size at all.
  const Vector2 declared = DeclaredSvgSize(bytes);
  const float w = std::round(declared.x), h = std::round(declared.y);
  if (declared.x <= 0 || declared.y <= 0) {
    Log::Warning(name + " is an SVG without a size in pixels (a width and height, or a view box)");
    return nullptr;
  }
  // Written so that a size that is not a number fails too.
  if (!(w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide)) {
    std::ostringstream size;
    size << declared.x << " x " << declared.y;
    Log::Warning(name + " is an SVG of no usable size (" + size.str() + "); from 1 to " +
                 std::to_string(kMaxImageSide) + " on a side");
    return nullptr;
  }
  auto s = Create(nullptr, {0, 0, w, h});
  s->name_ = name;
  s->svg_ = bytes;
  return s;
}

std::shared_ptr<Texture2D> Sprite::texture() const {
  if (isVector() && !raster_) return TextureFor(size());
  if (isVector()) return raster_;
  if (!texture_ && !unreadable_ && (!encoded_.empty() || !source_.empty())) {
    // What decodes the picture, now and again later: once it is prepared at the window's size
    // its full-size pixels can go. A picture read from a file reads it again; one given as bytes
    // keeps them, far smaller than its pixels.
    std::function<SDL_Surface*()> decode;
    if (!source_.empty()) {
      decode = [path = source_] {
        try {
          return Decode(ReadFileBytes(path));
        } catch (const std::exception& e) {
          SDL_SetError("%s", e.what());
          return static_cast<SDL_Surface*>(nullptr);
        }
      };
    } else {
      auto bytes = std::make_shared<const Bytes>(releasable_ ? encoded_ : std::move(encoded_));
      if (!releasable_) encoded_.clear();
      decode = [bytes] { return Decode(*bytes); };
    }
    SDL_Surface* surface = decode();
    if (!surface) {
      Log::Warning(name_ + " is not a readable image: " + IMG_GetError());
      unreadable_ = true;  // said once; drawn as nothing from now on
      return nullptr;
    }
    try {
      texture_ = std::make_shared<Texture2D>(surface);
      texture_->keepPixels = false;  // decoded once, never written to
      texture_->SetReload(std::move(decode));
    } catch (const std::exception& e) {
      Log::Warning(name_ + " is not a readable image: " + e.what());
      unreadable_ = true;
    }
  }
  return texture_;
}

void Sprite::ReleasePixels() {
  if (!releasable_ || (encoded_.empty() && source_.empty()) || isVector() || !texture_) return;
  texture_.reset();
  Redraw::Request();  // anything still showing it draws from a fresh decode
}

std::shared_ptr<Sprite> Sprite::FromBytes(const Bytes& bytes, const std::string& name,
                                          const std::filesystem::path& source) {
  return LooksLikeSvg(bytes) ? FromSvg(bytes, name) : FromPng(bytes, name, source);
}

Rect Sprite::uvRect() const {
  if (!texture_ || isVector()) return {0, 0, 1, 1};  // an undecoded PNG is whole
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, 1 - (rect_.y + rect_.height) / h, rect_.width / w, rect_.height / h};
}

std::shared_ptr<Texture2D> Sprite::TextureFor(Vector2 px) const {
  if (!isVector()) return texture();
  int w = static_cast<int>(std::lround(px.x)), h = static_cast<int>(std::lround(px.y));
  if (w < 1 || h < 1) return raster_;
  // Small changes of size (an animation's last pixel) keep the raster; a change of an eighth
  // or more makes a new one. Capped so a runaway zoom cannot eat the memory.
  w = std::min(w, 4096);
  h = std::min(h, 4096);
  auto near = [](float a, float b) { return std::abs(a - b) <= b / 8; };
  if (raster_ && near(static_cast<float>(w), rasterSize_.x) && near(static_cast<float>(h), rasterSize_.y)) return raster_;
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Warning(name_ + " could not be rasterised: " + IMG_GetError());
    return raster_;
  }
  raster_ = std::make_shared<Texture2D>(surface);
  raster_->keepPixels = false;
  raster_->SetReload([svg = svg_, w, h]() -> SDL_Surface* {
    SDL_RWops* again = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = again ? IMG_LoadSizedSVG_RW(again, w, h) : nullptr;
    if (again) SDL_RWclose(again);
    return s;
  });
  rasterSize_ = {static_cast<float>(w), static_cast<float>(h)};
  ++rasters_;
  return raster_;
}

void RegisterImageLoaders(ResourceRegistry& registry) {
  registry.RegisterFileTypeFrom<Sprite>(
      {".png", ".webp", ".svg"}, "Sprite",
      [](const Bytes& b, const std::string& n, const std::filesystem::path& source) { return Sprite::FromBytes(b, n, source); });
  registry.RegisterFileType<Texture2D>({".png", ".webp", ".svg"}, "Texture2D",
                                       [](const Bytes& b, const std::string& n) -> std::shared_ptr<Texture2D> {
                                         auto s = Sprite::FromBytes(b, n);
                                         return s ? s->texture() : nullptr;
                                       });
}

}  // namespace Engine
