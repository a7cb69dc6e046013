#include "engine/render/Texture.h"

#include <atomic>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include <SDL2/SDL.h>

namespace Engine {

namespace {
// Live textures, so that a renderer going away can take its GPU copies with it. Never freed:
// textures held by other statics (the glyph atlases) are destroyed at exit after it.
std::mutex& LiveMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::unordered_set<Texture2D*>& Live() {
  static auto* live = new std::unordered_set<Texture2D*>;
  return *live;
}
}  // namespace

namespace {
std::atomic<std::uint64_t> uploadCount{0};
}

std::uint64_t Texture2D::uploads() { return uploadCount.load(std::memory_order_relaxed); }

void Texture2D::ReleaseAll(SDL_Renderer* renderer) {
  std::lock_guard lock(LiveMutex());
  for (auto* t : Live()) {
    if (t->texture_ && t->owner_ == renderer) {
      t->RestorePixels();
      SDL_DestroyTexture(t->texture_);
      t->texture_ = nullptr;
      t->owner_ = nullptr;
      t->dirty_ = true;
      t->DropPrepared();
    }
  }
}

Texture2D::Texture2D(SDL_Surface* surface) {
  if (!surface) throw std::invalid_argument("Texture2D needs a surface");
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("cannot convert image: ") + SDL_GetError());
    surface = converted;
  }
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  std::lock_guard lock(LiveMutex());
  Live().insert(this);
}

Texture2D::~Texture2D() {
  {
    std::lock_guard lock(LiveMutex());
    Live().erase(this);
  }
  DropPrepared();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_FreeSurface(surface_);
}

void Texture2D::DropPrepared() {
  for (auto& p : prepared_) SDL_DestroyTexture(p.texture);
  prepared_.clear();
}

Texture2D* Texture2D::Of(SDL_Texture* texture) {
  auto* tag = texture ? static_cast<Tag*>(SDL_GetTextureUserData(texture)) : nullptr;
  return tag ? tag->owner : nullptr;
}

bool Texture2D::IsOpaque(SDL_Texture* texture) {
  auto* tag = texture ? static_cast<Tag*>(SDL_GetTextureUserData(texture)) : nullptr;
  return tag && tag->opaque;
}

namespace {
bool AllOpaque(const SDL_Surface* s) {
  // RGBA32 keeps alpha in the fourth byte of each pixel.
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}
std::atomic<std::uint64_t> preparedUses{0};
}  // namespace

SDL_Texture* Texture2D::Prepared(SDL_Renderer* renderer, SDL_Rect source, int width, int height, std::uint32_t format) {
  if (keepPixels || !renderer || width < 1 || height < 1 || owner_ != renderer || !texture_) return nullptr;
  if (source.x < 0 || source.y < 0 || source.w < 1 || source.h < 1 || source.x + source.w > width_ ||
      source.y + source.h > height_)
    return nullptr;
  const std::uint64_t use = ++preparedUses;
  for (auto& p : prepared_)
    if (p.width == width && p.height == height && p.format == format && SDL_RectEquals(&p.source, &source)) {
      p.lastUse = use;
      return p.texture;
    }
  // A picture being scaled by an animation asks for a new size every frame: making a copy each
  // time would cost more than scaling it while drawing. A size asked for twice running is kept.
  const bool asked = SDL_RectEquals(&lastAsked_.source, &source) && lastAsked_.width == width &&
                     lastAsked_.height == height && lastAsked_.format == format;
  lastAsked_ = {source, width, height, format, nullptr, use, nullptr};
  if (!asked) return nullptr;
  // The pixels: ours, or the software renderer's own copy.
  void* pixels = nullptr;
  int pitch = 0;
  bool locked = false;
  if (surface_) {
    pixels = surface_->pixels;
    pitch = surface_->pitch;
  } else if (streaming_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    locked = true;
  } else {
    return nullptr;
  }
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width_, height_, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = whole && sized;
  if (ok && (width != source.w || height != source.h)) {
    ok = SDL_SoftStretchLinear(whole, &source, sized, nullptr) == 0;
  } else if (ok) {
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
    ok = SDL_BlitSurface(whole, &source, sized, nullptr) == 0;
  }
  if (whole) SDL_FreeSurface(whole);
  if (locked) SDL_UnlockTexture(texture_);
  SDL_Texture* copy = nullptr;
  bool opaque = false;
  if (ok) {
    opaque = AllOpaque(sized);
    copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (copy) {
      std::vector<Uint8> converted(static_cast<std::size_t>(width) * height * 4);
      if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, sized->pixels, sized->pitch, format,
                            converted.data(), width * 4) != 0 ||
          SDL_UpdateTexture(copy, nullptr, converted.data(), width * 4) != 0) {
        SDL_DestroyTexture(copy);
        copy = nullptr;
      }
    }
  }
  if (sized) SDL_FreeSurface(sized);
  if (!copy) return nullptr;
  SDL_SetTextureBlendMode(copy, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A handful per picture: the sizes of one window, and one or two being animated to.
  constexpr std::size_t MaxCopies = 6;
  if (prepared_.size() >= MaxCopies) {
    auto oldest = std::min_element(prepared_.begin(), prepared_.end(),
                                   [](const PreparedCopy& a, const PreparedCopy& b) { return a.lastUse < b.lastUse; });
    SDL_DestroyTexture(oldest->texture);
    prepared_.erase(oldest);
  }
  auto tag = std::make_unique<Tag>(Tag{this, opaque});
  SDL_SetTextureUserData(copy, tag.get());
  prepared_.push_back({source, width, height, format, copy, use, std::move(tag)});
  return copy;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
  SDL_FillRect(s, nullptr, 0);
  return std::make_shared<Texture2D>(s);
}

int Texture2D::width() const { return width_; }
int Texture2D::height() const { return height_; }

SDL_Surface* Texture2D::surface() const {
  RestorePixels();
  return surface_;
}

void Texture2D::RestorePixels() const {
  if (surface_ || !texture_ || !streaming_) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < height_; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<const Uint8*>(pixels) + y * pitch,
                  static_cast<std::size_t>(width_) * 4);
    SDL_UnlockTexture(texture_);
  }
  surface_ = s;
  // Written to from now on, perhaps: both copies stay.
  const_cast<Texture2D*>(this)->streaming_ = false;
  const_cast<Texture2D*>(this)->keepPixels = true;
  const_cast<Texture2D*>(this)->DropPrepared();
}

void Texture2D::Resize(int width, int height) {
  RestorePixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
  SDL_FillRect(s, nullptr, 0);
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(surface_, nullptr, s, nullptr);
  SDL_FreeSurface(surface_);
  surface_ = s;
  width_ = s->w;
  height_ = s->h;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  dirty_ = true;
  DropPrepared();
}

SDL_Texture* Texture2D::GetTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (texture_ && owner_ != renderer) {
    RestorePixels();
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    DropPrepared();
  }
  if (!texture_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, linear ? "linear" : "nearest");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A software renderer keeps its copy in memory, where we can read it back: one copy is enough.
    bool single = !keepPixels && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 single ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture_) return nullptr;
    SDL_SetTextureUserData(texture_, &tag_);
    streaming_ = single;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    owner_ = renderer;
    dirty_ = true;
  }
  if (dirty_ && surface_) {
    // Pictures are uploaded once; written textures (glyph atlases) are never taken as opaque.
    tag_.opaque = !keepPixels && AllOpaque(surface_);
    DropPrepared();
    SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
    uploadCount.fetch_add(1, std::memory_order_relaxed);
    dirty_ = false;
    if (streaming_) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return texture_;
}

}  // namespace Engine
