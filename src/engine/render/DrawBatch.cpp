#include "engine/render/DrawBatch.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Engine {

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // With a null renderer or a failed query software_ stays false, so the batching path is used.
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawBatch::~DrawBatch() { DropUnder(); }

void DrawBatch::Begin() {
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
  clipped_ = false;
  drawCalls_ = 0;
  vertexTotal_ = 0;
  recording_ = software_;
  ops_.clear();
  opVertices_.clear();
  opIndices_.clear();
  // Brings the renderer in line with clipped_ = false, since SetClip skips a clip it believes is
  // already set.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawBatch::SetClip(const SDL_Rect* clip) {
  bool same = clip ? (clipped_ && clip->x == clip_.x && clip->y == clip_.y && clip->w == clip_.w && clip->h == clip_.h)
                   : !clipped_;
  if (same) return;
  // While recording, the clip is only remembered; Add copies it into each op and Finish applies
  // it.
  if (recording_) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    return;
  }
  // Pending triangles were added under the old clip, so they must be drawn before it changes.
  Flush();
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  SDL_RenderSetClipRect(renderer_, clip ? &clip_ : nullptr);
}

bool DrawBatch::DrawAsRect(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* indices) {
  // The four corners the two triangles use.
  int corners[4], n = 0;
  for (int i = 0; i < 6; ++i) {
    int k = indices[i];
    if (k < 0 || k >= vertexCount) return false;
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || corners[j] == k;
    if (!seen) {
      if (n == 4) return false;
      corners[n++] = k;
    }
  }
  if (n != 4) return false;
  const SDL_Vertex& a = v[corners[0]];
  float x0 = a.position.x, x1 = a.position.x, y0 = a.position.y, y1 = a.position.y;
  for (int c : corners) {
    x0 = std::min(x0, v[c].position.x), x1 = std::max(x1, v[c].position.x);
    y0 = std::min(y0, v[c].position.y), y1 = std::max(y1, v[c].position.y);
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;  // nothing to cover
  // Each corner of the rectangle once, with texture coordinates that follow x and y alone.
  float uAt[2] = {-1, -1}, vAt[2] = {-1, -1};
  int seenCorner = 0;
  for (int c : corners) {
    const SDL_Vertex& p = v[c];
    if (p.color.r != a.color.r || p.color.g != a.color.g || p.color.b != a.color.b || p.color.a != a.color.a)
      return false;
    int ix = p.position.x == x0 ? 0 : (p.position.x == x1 ? 1 : -1);
    int iy = p.position.y == y0 ? 0 : (p.position.y == y1 ? 1 : -1);
    if (ix < 0 || iy < 0) return false;
    int bit = 1 << (ix * 2 + iy);
    if (seenCorner & bit) return false;
    seenCorner |= bit;
    if (!texture) continue;
    if (uAt[ix] < 0) uAt[ix] = p.tex_coord.x;
    else if (uAt[ix] != p.tex_coord.x) return false;
    if (vAt[iy] < 0) vAt[iy] = p.tex_coord.y;
    else if (vAt[iy] != p.tex_coord.y) return false;
  }
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  if (!texture) {
    if (a.color.a == 0) return true;
    ClearFirst();
    if (a.color.a < 255 && BlendFill(dst, a.color)) return true;
    SDL_SetRenderDrawBlendMode(renderer_, a.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    return true;
  }
  // The picture's own size: a texture whose full-size pixels went is drawn through its copies.
  Texture2D* owner = Texture2D::Of(texture);
  int tw = 0, th = 0;
  if (owner) tw = owner->width(), th = owner->height();
  else if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  int flip = SDL_FLIP_NONE;
  float u0 = uAt[0], u1 = uAt[1], v0 = vAt[0], v1 = vAt[1];
  if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (v0 > v1) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
  src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return true;
  // The software renderer copies whole pixels: a picture prepared at the size it covers (and
  // in the window's format) is copied as it is, where one of another size would be scaled
  // and converted pixel by pixel on every frame.
  SDL_Texture* drawn = texture;
  SDL_Rect whole{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
  whole.w = static_cast<int>(std::lround(x1)) - whole.x;
  whole.h = static_cast<int>(std::lround(y1)) - whole.y;
  const std::uint32_t format = PreparedFormat();
  bool prepared = false;
  if (owner && whole.w > 0 && whole.h > 0 &&
      (owner->released() || whole.w != src.w || whole.h != src.h ||
       format != static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32))) {
    const std::uint32_t own = target_ && target_->format->BytesPerPixel == 4 ? target_->format->format : format;
    if (SDL_Texture* copy = owner->Prepared(renderer_, src, whole.w, whole.h, format, own)) {
      drawn = copy;
      prepared = true;
    }
  }
  if (!prepared && owner && owner->released()) {
    // Its full-size pixels went: drawn scaled from the copy that stands for them this once (a
    // new size is prepared when it is asked for again).
    int dw = 0, dh = 0;
    if (SDL_QueryTexture(drawn, nullptr, nullptr, &dw, &dh) != 0) return false;
    src = {static_cast<int>(std::lround(u0 * dw)), static_cast<int>(std::lround(v0 * dh)), 0, 0};
    src.w = static_cast<int>(std::lround(u1 * dw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * dh)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
  }
  // Opaque pictures at full opacity are copied, not blended.
  const bool copyOnly = a.color.a == 255 && Texture2D::IsOpaque(drawn);
  // The first draw covering all that is drawn again with opaque pixels makes clearing it first
  // needless (the table's felt under a full redraw).
  if (clearPending_ && copyOnly && flip == SDL_FLIP_NONE && (prepared || (whole.w == src.w && whole.h == src.h)) &&
      Covers(whole, clearRect_) && Covers(clip_, clearRect_))
    clearPending_ = false;
  ClearFirst();
  SDL_SetTextureBlendMode(drawn, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(drawn, a.color.r, a.color.g, a.color.b);
  SDL_SetTextureAlphaMod(drawn, a.color.a);
  SDL_Rect inside{0, 0, 0, 0};
  SDL_Texture* middle = prepared && !copyOnly && flip == SDL_FLIP_NONE && a.color.r == 255 && a.color.g == 255 &&
                                a.color.b == 255 && a.color.a == 255
                            ? Texture2D::OpaqueMiddle(drawn, inside)
                            : nullptr;
  if (middle) {
    // The edges blended, the opaque middle copied row by row: most of a card.
    const int right = inside.x + inside.w, bottom = inside.y + inside.h;
    const SDL_Rect edges[4] = {{0, 0, whole.w, inside.y},
                               {0, bottom, whole.w, whole.h - bottom},
                               {0, inside.y, inside.x, inside.h},
                               {right, inside.y, whole.w - right, inside.h}};
    for (const SDL_Rect& e : edges) {
      if (e.w <= 0 || e.h <= 0) continue;
      const SDL_Rect to{whole.x + e.x, whole.y + e.y, e.w, e.h};
      SDL_RenderCopy(renderer_, drawn, &e, &to);
    }
    const SDL_Rect to{whole.x + inside.x, whole.y + inside.y, inside.w, inside.h};
    SDL_RenderCopy(renderer_, middle, nullptr, &to);
  } else if (prepared) {
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopy(renderer_, drawn, nullptr, &whole);
    else
      SDL_RenderCopyEx(renderer_, drawn, nullptr, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else if (whole.w == src.w && whole.h == src.h) {
    // Placed as a prepared copy would be, so both land on the same pixels.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopy(renderer_, drawn, &src, &whole);
    else
      SDL_RenderCopyEx(renderer_, drawn, &src, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else if (flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, drawn, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, drawn, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  // Triangles drawn later with this texture take their colour from their vertices alone.
  SDL_SetTextureColorMod(drawn, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn, 255);
  SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
  return true;
}

std::uint32_t DrawBatch::PreparedFormat() const {
  // The window's own layout of red, green and blue, with an alpha channel where it has none
  // (the pictures keep theirs for blending).
  if (!target_ || target_->format->BytesPerPixel != 4) return SDL_PIXELFORMAT_RGBA32;
  const SDL_PixelFormat* f = target_->format;
  if (f->Amask != 0) return f->format;
  const Uint32 alpha = ~(f->Rmask | f->Gmask | f->Bmask);
  const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, f->Rmask, f->Gmask, f->Bmask, alpha);
  return withAlpha != SDL_PIXELFORMAT_UNKNOWN ? withAlpha : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

bool DrawBatch::Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

void DrawBatch::ClearFirst() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_Rect clip = clip_;
  SDL_RenderSetClipRect(renderer_, &clearRect_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  SDL_RenderFillRect(renderer_, &clearRect_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (clipped_) SDL_RenderSetClipRect(renderer_, &clip);
}

bool DrawBatch::BlendFill(SDL_FRect rect, SDL_Color color) {
  if (!target_ || target_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target_)) return false;
  // The pixels SDL's software fill would cover (it truncates), within the clip.
  SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
  SDL_Rect bounds{0, 0, target_->w, target_->h};
  if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
  if (clipped_ && !SDL_IntersectRect(&area, &clip_, &area)) return true;
  // Whatever the renderer still holds goes first: this writes behind its back.
  SDL_RenderFlush(renderer_);
  // dst = dst × (1 − a) + colour × a on two channels at once, in 8.8 fixed point; the
  // alpha channel is taken as opaque, as the window's pixels are.
  const std::uint32_t k = color.a + (color.a >> 7);  // 0..256
  const std::uint32_t keep = 256 - k;
  const std::uint32_t c = SDL_MapRGBA(target_->format, color.r, color.g, color.b, 255);
  const std::uint32_t addLow = (c & 0x00FF00FFu) * k, addHigh = ((c >> 8) & 0x00FF00FFu) * k;
  // Four pixels at a time (the compiler's vectors: SSE2 on the desktop, SIMD128 in a browser).
  using Pixels = std::uint32_t __attribute__((vector_size(16)));
  const Pixels mask = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
  const Pixels maskHigh = ~mask;
  const Pixels keep4 = {keep, keep, keep, keep};
  const Pixels low4 = {addLow, addLow, addLow, addLow}, high4 = {addHigh, addHigh, addHigh, addHigh};
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch) + area.x;
    int x = 0;
    for (; x + 4 <= area.w; x += 4) {
      Pixels p;
      std::memcpy(&p, row + x, sizeof p);
      p = ((((p & mask) * keep4 + low4) >> 8) & mask) | ((((p >> 8) & mask) * keep4 + high4) & maskHigh);
      std::memcpy(row + x, &p, sizeof p);
    }
    for (; x < area.w; ++x) {
      std::uint32_t p = row[x];
      std::uint32_t low = (((p & 0x00FF00FFu) * keep + addLow) >> 8) & 0x00FF00FFu;
      std::uint32_t high = ((((p >> 8) & 0x00FF00FFu) * keep + addHigh)) & 0xFF00FF00u;
      row[x] = low | high;
    }
  }
  ++drawCalls_;
  return true;
}

void DrawBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  // Counted before clipping, so vertexCount() includes meshes that are then clipped away.
  vertexTotal_ += vertexCount;
  if (recording_) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
      x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
      y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    // A pixel more on each side for filtering and rounding.
    SDL_Rect bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    // For x from 10.2 to 20.5 the bounds start at 9 and end at 22, a width of 13.
    bounds.w = static_cast<int>(std::ceil(x1)) + 1 - bounds.x;
    bounds.h = static_cast<int>(std::ceil(y1)) + 1 - bounds.y;
    // The intersection is written back into bounds, so a later change damages just the visible
    // part.
    if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return;  // clipped away
    // Ops hold offsets, not pointers, because the shared arrays may move as they grow. The indices
    // stay relative to the op's own first vertex.
    ops_.push_back({texture, clipped_, clip_, static_cast<int>(opVertices_.size()), vertexCount,
                    static_cast<int>(opIndices_.size()), indexCount, bounds});
    opVertices_.insert(opVertices_.end(), vertices, vertices + vertexCount);
    opIndices_.insert(opIndices_.end(), indices, indices + indexCount);
    return;
  }
  Emit(texture, vertices, vertexCount, indices, indexCount);
}

void DrawBatch::Emit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) {
  auto ok = [&](int k) { return k >= 0 && k < vertexCount; };
  if (!software_) {
    // One SDL_RenderGeometry call takes one texture, so a new texture ends the batch.
    if (texture != texture_) {
      Flush();
      texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Each mesh counts its indices from 0; base shifts them to where its vertices now sit in the
    // batch.
    for (int i = 0; i + 2 < indexCount; i += 3) {
      if (!ok(indices[i]) || !ok(indices[i + 1]) || !ok(indices[i + 2])) continue;  // a broken triangle is dropped
      indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    }
    return;
  }
  for (int i = 0; i + 2 < indexCount;) {
    // A rectangle needs six indices; a last lone triangle, or a pair that is no rectangle, goes on
    // below one triangle at a time.
    if (software_ && i + 5 < indexCount) {
      // Drawn in order: what was batched before this quad goes first.
      bool pending = !indices_.empty();
      if (pending) Flush();
      if (DrawAsRect(texture, vertices, vertexCount, indices + i)) {
        i += 6;
        continue;
      }
    }
    if (texture != texture_) {
      Flush();
      texture_ = texture;
    }
    if (ok(indices[i]) && ok(indices[i + 1]) && ok(indices[i + 2])) {  // a broken triangle is dropped
      // Vertices are copied as the triangles need them, so a mesh drawn partly as
      // rectangles does not carry the rest.
      int base = static_cast<int>(vertices_.size());
      for (int k = 0; k < 3; ++k) vertices_.push_back(vertices[indices[i + k]]);
      indices_.insert(indices_.end(), {base, base + 1, base + 2});
    }
    i += 3;
  }
}

bool DrawBatch::CoversOpaquely(const Op& op, const SDL_Rect& area) const {
  if (op.vn != 4 || op.in != 6) return false;
  if (op.clipped && !Covers(op.clip, area)) return false;
  if (!Covers(op.bounds, area)) return false;
  const SDL_Vertex* v = &opVertices_[op.v0];
  const SDL_Color c = v[0].color;
  if (c.a != 255 || (op.texture && !Texture2D::IsOpaque(op.texture))) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  float u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
  for (int k = 0; k < 4; ++k) {
    if (v[k].color.r != c.r || v[k].color.g != c.g || v[k].color.b != c.b || v[k].color.a != c.a) return false;
    x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
    u0 = std::min(u0, v[k].tex_coord.x), u1 = std::max(u1, v[k].tex_coord.x);
    t0 = std::min(t0, v[k].tex_coord.y), t1 = std::max(t1, v[k].tex_coord.y);
  }
  // An upright rectangle: each corner on the box, and a picture not squeezed to nothing.
  for (int k = 0; k < 4; ++k)
    if ((v[k].position.x != x0 && v[k].position.x != x1) || (v[k].position.y != y0 && v[k].position.y != y1))
      return false;
  if (op.texture && (u1 - u0 < 1e-6f || t1 - t0 < 1e-6f)) return false;
  return x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
         x1 >= static_cast<float>(area.x + area.w) && y1 >= static_cast<float>(area.y + area.h);
}

// The first op must be from this frame and the second from the last, as each indexes its own
// arrays. The bytes are compared, so the slightest move counts as a change; new contents in the
// same texture are caught by the upload count in Finish.
bool DrawBatch::SameOp(const Op& a, const Op& b) const {
  if (a.texture != b.texture || a.clipped != b.clipped || a.vn != b.vn || a.in != b.in) return false;
  if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h))
    return false;
  return std::memcmp(&opVertices_[a.v0], &lastOpVertices_[b.v0], sizeof(SDL_Vertex) * a.vn) == 0 &&
         std::memcmp(&opIndices_[a.i0], &lastOpIndices_[b.i0], sizeof(int) * a.in) == 0;
}

SDL_Rect DrawBatch::Finish(SDL_Color clear) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Rect whole{0, 0, w, h};
  if (!recording_) {
    Flush();
    return whole;
  }
  recording_ = false;
  // What changed: everything after a resize, a lost window or new texture contents (a glyph
  // added to an atlas, a picture rasterised again) or when things appeared or went; else the
  // places of the draws that differ, where they were and where they are.
  SDL_Rect damage{0, 0, 0, 0};
  const std::uint64_t uploads = Texture2D::uploads();
  const bool sameFrame = haveLast_ && w == lastW_ && h == lastH_ && uploads == lastUploads_;
  // The draws at the bottom that are as they were: when something on top changes frame after
  // frame (a fade, a dimmed dialog over a still table), what lies under it is kept once and
  // put back, rather than drawn again.
  std::size_t same = 0;
  if (sameFrame) {
    const std::size_t common = std::min(ops_.size(), lastOps_.size());
    while (same < common && SameOp(ops_[same], lastOps_[same])) ++same;
  }
  if (!sameFrame || ops_.size() != lastOps_.size()) {
    damage = whole;
  } else {
    for (std::size_t i = same; i < ops_.size(); ++i) {
      if (SameOp(ops_[i], lastOps_[i])) continue;
      SDL_Rect both;
      SDL_UnionRect(&ops_[i].bounds, &lastOps_[i].bounds, &both);
      if (SDL_RectEmpty(&damage)) damage = both;
      else SDL_UnionRect(&damage, &both, &damage);
    }
    if (!SDL_IntersectRect(&damage, &whole, &damage)) damage = {0, 0, 0, 0};
  }
  haveLast_ = true;
  lastW_ = w, lastH_ = h;
  // The kept layer holds the first `under_` draws as they were; it stays good while they do.
  if (!sameFrame || same < under_ || !target_ || target_->w != w || target_->h != h) DropUnder();
  const bool putBack = under_ > 0 && !SDL_RectEmpty(&damage) && Covers(underRect_, damage);
  // Keep one when the same bottom draws stayed under a change in the same place for two
  // frames running (a thing moving about changes another place each frame: nothing is kept).
  const bool keep = !putBack && same > 0 && same == lastSame_ && same < ops_.size() && !SDL_RectEmpty(&damage) &&
                    SDL_RectEquals(&damage, &lastDamage_) && target_ && !SDL_MUSTLOCK(target_) &&
                    target_->format->BytesPerPixel == 4 && target_->w == w && target_->h == h;
  if (!SDL_RectEmpty(&damage)) {  // a frame that changed nothing does not count
    lastSame_ = same;
    lastDamage_ = damage;
  }
  if (!SDL_RectEmpty(&damage)) {
    // What lies under the last draw that covers all of it with opaque pixels is not drawn.
    std::size_t first = 0;
    for (std::size_t i = ops_.size(); i-- > 0;)
      if (CoversOpaquely(ops_[i], damage)) {
        first = i;
        break;
      }
    if (putBack && first < under_) {
      PutUnderBack(damage);
      first = under_;
    } else if (first > 0) {
      // Covered whole by that draw: nothing to clear.
    } else {
      // Cleared by the first draw that needs it, unless that draw covers it all.
      clearPending_ = true;
      clearRect_ = damage;
      clearColor_ = clear;
    }
    SDL_RenderSetClipRect(renderer_, &damage);
    clipped_ = true;
    clip_ = damage;  // what the renderer clips to now
    for (std::size_t i = first; i < ops_.size(); ++i) {
      if (keep && i == same && same > first) KeepUnder(same, damage);
      const Op& op = ops_[i];
      SDL_Rect area;
      if (!SDL_IntersectRect(&op.bounds, &damage, &area)) continue;
      SDL_Rect clip = damage;
      if (op.clipped && !SDL_IntersectRect(&op.clip, &damage, &clip)) continue;
      if (!clipped_ || clip.x != clip_.x || clip.y != clip_.y || clip.w != clip_.w || clip.h != clip_.h) {
        Flush();
        clipped_ = true;
        clip_ = clip;
        SDL_RenderSetClipRect(renderer_, &clip_);
      }
      Emit(op.texture, &opVertices_[op.v0], op.vn, &opIndices_[op.i0], op.in);
    }
    Flush();
    ClearFirst();  // nothing drew there
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
  }
  // Texture uploads made while drawing (none normally: meshes and rasters are made before)
  // count for the next frame.
  lastUploads_ = Texture2D::uploads();
  std::swap(ops_, lastOps_);
  std::swap(opVertices_, lastOpVertices_);
  std::swap(opIndices_, lastOpIndices_);
  return damage;
}

void DrawBatch::KeepUnder(std::size_t count, SDL_Rect area) {
  Flush();
  ClearFirst();
  SDL_RenderFlush(renderer_);
  if (!underPixels_ || underPixels_->w != area.w || underPixels_->h != area.h) {
    if (underPixels_) SDL_FreeSurface(underPixels_);
    underPixels_ = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, target_->format->format);
    if (!underPixels_) {
      under_ = 0;
      return;
    }
  }
  CopyPixels(target_, {area.x, area.y}, underPixels_, {0, 0}, area.w, area.h);
  under_ = count;
  underRect_ = area;
}

void DrawBatch::PutUnderBack(SDL_Rect area) {
  SDL_RenderFlush(renderer_);
  CopyPixels(underPixels_, {area.x - underRect_.x, area.y - underRect_.y}, target_, {area.x, area.y}, area.w, area.h);
}

void DrawBatch::DropUnder() {
  under_ = 0;
  underRect_ = {0, 0, 0, 0};
  if (underPixels_) SDL_FreeSurface(underPixels_);
  underPixels_ = nullptr;
}

void DrawBatch::CopyPixels(SDL_Surface* from, SDL_Point at, SDL_Surface* to, SDL_Point into, int w, int h) {
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<Uint8*>(to->pixels) + (into.y + y) * to->pitch + into.x * 4,
                static_cast<const Uint8*>(from->pixels) + (at.y + y) * from->pitch + at.x * 4,
                static_cast<std::size_t>(w) * 4);
}

void DrawBatch::Flush() {
  if (recording_) return;  // drawn in Finish
  if (!indices_.empty()) {
    ClearFirst();
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace Engine
