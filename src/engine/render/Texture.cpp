#include "engine/render/Texture.h"

#include <atomic>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"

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
    if (t->released_ && t->owner_ == renderer) {
      t->Unrelease();  // pixels again, to be handed to the next renderer
      t->owner_ = nullptr;
    } else if (t->texture_ && t->owner_ == renderer) {
      t->RestorePixels();
      if (t->texture_) SDL_DestroyTexture(t->texture_);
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
    // The original is freed before the result is checked, so ownership is taken even when
    // conversion fails and the constructor throws.
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("cannot convert image: ") + SDL_GetError());
    surface = converted;
  }
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  // Registration comes last: a constructor that throws runs no destructor, and would leave a
  // dangling pointer in the set.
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
  for (auto& p : prepared_) {
    if (p.tag && p.tag->middle) SDL_DestroyTexture(p.tag->middle);
    SDL_DestroyTexture(p.texture);
  }
  prepared_.clear();
  whole_ = nullptr;
}

void Texture2D::Unrelease() {
  released_ = false;
  streaming_ = false;
  dirty_ = true;
  DropPrepared();
  surface_ = Reloaded();
  // A picture that cannot be made again (its file went) is drawn blank from now on.
  if (!surface_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    SDL_FillRect(surface_, nullptr, 0);
  }
}

SDL_Surface* Texture2D::Reloaded() const {
  // Tried once: a picture whose file went is not read again every frame.
  SDL_Surface* s = reload_ && !reloadFailed_ ? reload_() : nullptr;
  if (!s && reload_ && !reloadFailed_) {
    Log::Warning(std::string("a picture could not be decoded again: ") + SDL_GetError());
    reloadFailed_ = true;
  }
  if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  if (s && (s->w != width_ || s->h != height_)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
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

// The opaque run of a row around column cx: [left, right), empty when cx is not opaque.
std::pair<int, int> OpaqueRun(const SDL_Surface* s, int y, int cx) {
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  if (row[cx * 4 + 3] != 255) return {cx, cx};
  int l = cx, r = cx + 1;
  while (l > 0 && row[(l - 1) * 4 + 3] == 255) --l;
  while (r < s->w && row[r * 4 + 3] == 255) ++r;
  return {l, r};
}

// The middle row's opaque run, taken up and down as far as every row holds it; kept only when
// it is most of the picture.
SDL_Rect OpaqueInside(const SDL_Surface* s) {
  const int cx = s->w / 2, cy = s->h / 2;
  const std::pair<int, int> run = OpaqueRun(s, cy, cx);
  const int l = run.first, r = run.second;
  if (r - l < 1) return {0, 0, 0, 0};
  auto holds = [&](int y) {
    const auto [rl, rr] = OpaqueRun(s, y, cx);
    return rl <= l && rr >= r;
  };
  int top = cy, bottom = cy + 1;
  while (top > 0 && holds(top - 1)) --top;
  while (bottom < s->h && holds(bottom)) ++bottom;
  const SDL_Rect inside{l, top, r - l, bottom - top};
  return inside.w * inside.h * 2 >= s->w * s->h ? inside : SDL_Rect{0, 0, 0, 0};
}

// A streaming texture of `format` holding the part `area` of an RGBA32 surface.
SDL_Texture* CopyOf(SDL_Renderer* renderer, const SDL_Surface* from, SDL_Rect area, std::uint32_t format) {
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
  void* into = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &into, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  const auto* start = static_cast<const Uint8*>(from->pixels) + area.y * from->pitch + area.x * 4;
  const bool ok = SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, start, from->pitch, format, into, pitch) == 0;
  SDL_UnlockTexture(t);
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}
}  // namespace

SDL_Texture* Texture2D::OpaqueMiddle(SDL_Texture* texture, SDL_Rect& inside) {
  auto* tag = texture ? static_cast<Tag*>(SDL_GetTextureUserData(texture)) : nullptr;
  inside = tag ? tag->inside : SDL_Rect{0, 0, 0, 0};
  return tag ? tag->middle : nullptr;
}

SDL_Texture* Texture2D::Prepared(SDL_Renderer* renderer, SDL_Rect source, int width, int height, std::uint32_t format,
                                 std::uint32_t opaqueFormat) {
  if (keepPixels || !renderer || width < 1 || height < 1 || owner_ != renderer || (!texture_ && !released_))
    return nullptr;
  const bool wholePicture = source.x == 0 && source.y == 0 && source.w == width_ && source.h == height_;
  if (source.x < 0 || source.y < 0 || source.w < 1 || source.h < 1 || source.x + source.w > width_ ||
      source.y + source.h > height_)
    return nullptr;
  const std::uint64_t use = ++preparedUses;
  for (auto& p : prepared_)
    if (p.width == width && p.height == height && p.format == format && SDL_RectEquals(&p.source, &source)) {
      p.lastUse = use;
      if (wholePicture) whole_ = p.texture;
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
  SDL_Surface* reloaded = nullptr;
  if (surface_) {
    pixels = surface_->pixels;
    pitch = surface_->pitch;
  } else if (texture_ && streaming_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    locked = true;
  } else if (released_ && (reloaded = Reloaded())) {
    pixels = reloaded->pixels;
    pitch = reloaded->pitch;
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
  if (reloaded) SDL_FreeSurface(reloaded);
  SDL_Texture* copy = nullptr;
  SDL_Texture* middle = nullptr;
  SDL_Rect inside{0, 0, 0, 0};
  bool opaque = false;
  if (ok) {
    // An opaque copy takes the window's own format, so that drawing it is a copy of rows.
    opaque = AllOpaque(sized);
    const std::uint32_t copyFormat = opaque ? opaqueFormat : format;
    copy = SDL_CreateTexture(renderer, copyFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* into = nullptr;
    int intoPitch = 0;
    if (copy && SDL_LockTexture(copy, nullptr, &into, &intoPitch) == 0) {
      ok = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, sized->pixels, sized->pitch, copyFormat, into,
                             intoPitch) == 0;
      SDL_UnlockTexture(copy);
    } else {
      ok = false;
    }
    if (copy && !ok) {
      SDL_DestroyTexture(copy);
      copy = nullptr;
    }
    if (copy && !opaque) {
      inside = OpaqueInside(sized);
      if (!SDL_RectEmpty(&inside) && !(middle = CopyOf(renderer, sized, inside, opaqueFormat))) inside = {0, 0, 0, 0};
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
    if (oldest->texture == whole_) whole_ = nullptr;
    if (oldest->tag && oldest->tag->middle) SDL_DestroyTexture(oldest->tag->middle);
    SDL_DestroyTexture(oldest->texture);
    prepared_.erase(oldest);
  }
  if (middle) SDL_SetTextureBlendMode(middle, SDL_BLENDMODE_NONE);
  auto tag = std::make_unique<Tag>(Tag{this, opaque, inside, middle});
  SDL_SetTextureUserData(copy, tag.get());
  prepared_.push_back({source, width, height, format, copy, use, std::move(tag)});
  // The copy shows the whole picture: the full-size pixels can go while they can be made again.
  // Not now: draws later in this frame may still use them. The next frame's first use does it.
  if (wholePicture) whole_ = copy;
  return copy;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
  // Sizes below 1 are raised to 1, so Create(0, 0) gives a 1 x 1 texture.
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
  auto* self = const_cast<Texture2D*>(this);
  if (released_) {
    // Read or written from now on, perhaps: the full-size pixels come back to stay.
    self->Unrelease();
    self->keepPixels = true;
    return;
  }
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
  if (whole_ && !released_ && reload_ && texture_ && streaming_ && !surface_ && owner_ == renderer) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    released_ = true;
  }
  if (released_) {
    if (owner_ == renderer && whole_) return whole_;
    // No copy of the whole picture any more (dropped, or another renderer): the full size back.
    Unrelease();
  }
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
