#include "engine/render/Sprite.h"

#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
SDL_Surface* Decode(const Bytes& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

bool LooksLikeSvg(const Bytes& bytes) {
  std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 512)));
  return head.find("<svg") != std::string::npos;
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

std::shared_ptr<Sprite> Sprite::FromPng(const Bytes& bytes, const std::string& name) {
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
  auto s = FromPng(bytes, name);  // the declared size, and a first raster at it
  if (!s) return nullptr;
  s->svg_ = bytes;
  s->raster_ = s->texture_;
  s->rasterSize_ = s->size();
  s->rasters_ = 1;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromBytes(const Bytes& bytes, const std::string& name) {
  return LooksLikeSvg(bytes) ? FromSvg(bytes, name) : FromPng(bytes, name);
}

Rect Sprite::uvRect() const {
  if (!texture_ || isVector()) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, 1 - (rect_.y + rect_.height) / h, rect_.width / w, rect_.height / h};
}

std::shared_ptr<Texture2D> Sprite::TextureFor(Vector2 px) const {
  if (!isVector()) return texture_;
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
  rasterSize_ = {static_cast<float>(w), static_cast<float>(h)};
  ++rasters_;
  return raster_;
}

void RegisterImageLoaders(ResourceRegistry& registry) {
  registry.RegisterFileType<Sprite>({".png", ".svg"}, "Sprite",
                                    [](const Bytes& b, const std::string& n) { return Sprite::FromBytes(b, n); });
  registry.RegisterFileType<Texture2D>({".png", ".svg"}, "Texture2D",
                                       [](const Bytes& b, const std::string& n) -> std::shared_ptr<Texture2D> {
                                         auto s = Sprite::FromBytes(b, n);
                                         return s ? s->texture() : nullptr;
                                       });
}

}  // namespace Engine
