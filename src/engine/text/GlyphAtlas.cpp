/*
 * Renders glyphs on demand and packs them as white pixels with coverage in alpha. Get looks in the
 * cache and on a miss calls Render, whose pixels pass through Copy into a spot chosen by Place. A
 * plain atlas rasterises each size with FreeType, while a distance-field atlas renders one field
 * per character and style in FieldOf and resamples it for each size. FreeType work runs under the
 * FontLibrary mutex, because the faces and their single glyph slot are shared. Growing the texture
 * leaves pixel positions alone but changes UVs, so version_ is raised with it.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(FontLanguage language, bool distanceField) : language_(language), distanceField_(distanceField) {
  texture_ = Texture2D::Create(1024, 512);
  // The gap Place leaves after each box, so that neighbouring glyphs do not touch.
  padding_ = distanceField ? 2 : 1;
}

GlyphAtlas::~GlyphAtlas() = default;

// Failures are cached like successes, so a missing character is not tried again. The returned
// reference survives later insertions, as unordered_map does not move its elements.
const GlyphInfo& GlyphAtlas::Get(char32_t cp, int pixelSize, FontStyle style) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The code point fills the low 32 bits, the size the next 16 and the style the bits above. The
  // clamp to 512 keeps the size inside its field.
  std::uint64_t key = static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                      (static_cast<std::uint64_t>(style) << 48);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo info;
  Render(cp, pixelSize, style, info);
  return glyphs_.emplace(key, info).first->second;
}

Rect GlyphAtlas::UV(const GlyphInfo& g) const {
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // Atlas rows count down from the top while v counts up, hence the flip. In a texture 512 high, a
  // box at row 100 with height 28 has its lower edge at 1 - 128/512 = 0.75.
  return {g.atlasX / w, 1 - (g.atlasY + g.height) / h, g.width / w, g.height / h};
}

// Fills rows from left to right, each as tall as its tallest glyph. Space is never given back.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  int W = texture_->width();
  if (w + 2 * padding_ > W) return false;
  if (penX_ + w + padding_ > W) {
    penX_ = padding_;
    penY_ += rowHeight_ + padding_;
    rowHeight_ = 0;
  }
  // The height doubles until the box fits, stopping at 8192; the width stays fixed, so boxes
  // already placed keep their pixel coordinates.
  while (penY_ + h + padding_ > texture_->height()) {
    if (texture_->height() >= 8192) {
      // Full: further glyphs draw as nothing rather than take all the memory.
      if (!warnedFull_) Log::Warning("glyph atlas full; some characters are not drawn");
      warnedFull_ = true;
      return false;
    }
    texture_->Resize(W, texture_->height() * 2);
    ++version_;
  }
  x = penX_;
  y = penY_;
  penX_ += w + padding_;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void GlyphAtlas::Render(char32_t cp, int pixelSize, FontStyle style, GlyphInfo& out) {
  if (distanceField_) {
    const Field& f = FieldOf(cp, style);
    if (f.values.empty()) {
      // FieldOf has released the mutex by now, so Advance can take it. A blank with a positive
      // advance, such as a space, is valid although it has nothing to draw.
      out.valid = f.width == 0 && FontLibrary::Instance().Advance(cp, 10, style, language_) > 0;
      return;
    }
    out.valid = true;
    // The field sampled at the drawn size: the outline is where the field reads 128, blurred
    // over one drawn pixel, which keeps edges sharp and smooth at any scale.
    float scale = static_cast<float>(pixelSize) / SdfBaseSize;
    // Left rounds down and top, measured upwards, rounds up, so both edges move outwards rather
    // than cut into the glyph.
    out.left = static_cast<int>(std::floor(static_cast<float>(f.left) * scale));
    out.top = static_cast<int>(std::ceil(static_cast<float>(f.top) * scale));
    out.width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(f.width) * scale)));
    out.height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(f.height) * scale)));
    const float stepsPerBasePixel = 128.0f / SdfSpread;
    // Half a drawn pixel expressed in field steps. At size 32 the scale is 0.5, so this is 0.5 /
    // 0.5 * 16 = 16 and the edge ramp runs from 112 to 144.
    const float halfPixel = 0.5f / scale * stepsPerBasePixel;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(out.width * out.height));
    // Bilinear reading of the field; the clamps keep all four neighbours inside it at the borders.
    auto sample = [&](float sx, float sy) {
      sx = std::clamp(sx, 0.0f, static_cast<float>(f.width - 1));
      sy = std::clamp(sy, 0.0f, static_cast<float>(f.height - 1));
      int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      int x1 = std::min(x0 + 1, f.width - 1), y1 = std::min(y0 + 1, f.height - 1);
      float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
      auto v = [&](int x, int y) { return static_cast<float>(f.values[static_cast<std::size_t>(y * f.width + x)]); };
      return (v(x0, y0) * (1 - fx) + v(x1, y0) * fx) * (1 - fy) + (v(x0, y1) * (1 - fx) + v(x1, y1) * fx) * fy;
    };
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        // Maps pixel centres to pixel centres. At scale 0.5 the first output pixel reads position
        // 0.5, midway between the first two field values.
        float d = sample((static_cast<float>(x) + 0.5f) / scale - 0.5f, (static_cast<float>(y) + 0.5f) / scale - 0.5f);
        // A smoothstep across the ramp: a value of 128 gives t = 0.5 and an alpha of 128.
        float t = std::clamp((d - (128.0f - halfPixel)) / (2 * halfPixel), 0.0f, 1.0f);
        coverage[static_cast<std::size_t>(y * out.width + x)] =
            static_cast<unsigned char>(std::lround(t * t * (3 - 2 * t) * 255));
      }
    Copy(coverage.data(), out.width, out);
    return;
  }
  FontLibrary& fonts = FontLibrary::Instance();
  // Held until Copy is done, because the bitmap lives in the face's slot and the next load
  // overwrites it.
  std::lock_guard lock(fonts.mutex());
  FT_Face face = fonts.Face(language_, IsBold(style));
  if (!face) return;
  unsigned index = 0;
  if (!FontLibrary::FindGlyph(face, cp, index)) return;
  // Set before loading, so a glyph that exists but fails to render stays valid and empty.
  out.valid = true;
  // The face is shared by all sizes, so the size must be set before every load.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  // A face without its own bold weight is thickened; italic is the upright glyph sheared.
  FT_Face regular = fonts.Face(language_, false);
  if (IsBold(style) && face == regular) FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
  if (IsItalic(style)) {
    // In 16.16 fixed point 0x3800 is 0.21875, so a point 32 pixels above the baseline moves 7 to
    // the right and the baseline stays put.
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  Copy(bm.buffer, bm.pitch, out);
}

void GlyphAtlas::Copy(const unsigned char* src, int pitch, GlyphInfo& out) {
  if (out.width == 0 || out.height == 0) return;
  int x = 0, y = 0;
  if (!Place(out.width, out.height, x, y)) {
    // With no room the box becomes zero-sized and stays marked empty.
    out.width = out.height = 0;
    return;
  }
  out.empty = false;
  out.atlasX = x;
  out.atlasY = y;
  // Fetched after Place, which may have resized the texture.
  SDL_Surface* s = texture_->surface();
  for (int row = 0; row < out.height; ++row) {
    const unsigned char* line = src + row * pitch;
    auto* dst = static_cast<unsigned char*>(s->pixels) + (y + row) * s->pitch + x * 4;
    for (int col = 0; col < out.width; ++col) {
      dst[col * 4 + 0] = 255;
      dst[col * 4 + 1] = 255;
      dst[col * 4 + 2] = 255;
      dst[col * 4 + 3] = line[col];
    }
  }
  texture_->MarkDirty();
}

// The key has no size, since the field is made once at SdfBaseSize. This takes the mutex itself,
// so callers must not hold it. Any failure leaves an empty field, which is cached.
const GlyphAtlas::Field& GlyphAtlas::FieldOf(char32_t cp, FontStyle style) {
  std::uint64_t key = static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(style) << 48);
  auto it = fields_.find(key);
  if (it != fields_.end()) return it->second;
  Field field;
  FontLibrary& fonts = FontLibrary::Instance();
  std::lock_guard lock(fonts.mutex());
  FT_Face face = fonts.Face(language_, IsBold(style));
  unsigned index = 0;
  // FindGlyph returns false for a null face, so the FreeType calls after it are not reached
  // without one.
  if (FontLibrary::FindGlyph(face, cp, index) && FT_Set_Pixel_Sizes(face, 0, SdfBaseSize) == 0 &&
      FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_GlyphSlot slot = face->glyph;
    if (IsBold(style) && face == fonts.Face(language_, false)) FT_Outline_Embolden(&slot->outline, SdfBaseSize * 64 / 24);
    if (IsItalic(style)) {
      FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      field.width = static_cast<int>(bm.width);
      field.height = static_cast<int>(bm.rows);
      field.left = slot->bitmap_left;
      field.top = slot->bitmap_top;
      field.values.resize(static_cast<std::size_t>(field.width * field.height));
      // Copied row by row because FreeType's pitch may differ from the width, while values is
      // packed tight.
      for (int row = 0; row < field.height; ++row)
        std::memcpy(field.values.data() + row * field.width, bm.buffer + row * bm.pitch, static_cast<std::size_t>(field.width));
    }
  }
  return fields_.emplace(key, std::move(field)).first->second;
}

}  // namespace Engine
