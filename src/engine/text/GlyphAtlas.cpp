#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include <SDL2/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/render/Texture.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(FontLanguage language, bool distanceField) : language_(language), distanceField_(distanceField) {
  texture_ = Texture2D::Create(1024, 512);
  padding_ = distanceField ? 2 : 1;
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphInfo& GlyphAtlas::Get(char32_t cp, int pixelSize, FontStyle style) {
  pixelSize = std::clamp(pixelSize, 1, 512);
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
  return {g.atlasX / w, 1 - (g.atlasY + g.height) / h, g.width / w, g.height / h};
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  int W = texture_->width();
  if (w + 2 * padding_ > W) return false;
  if (penX_ + w + padding_ > W) {
    penX_ = padding_;
    penY_ += rowHeight_ + padding_;
    rowHeight_ = 0;
  }
  while (penY_ + h + padding_ > texture_->height()) {
    if (texture_->height() >= 8192) return false;  // full: the glyph draws as nothing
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
  FontLibrary& fonts = FontLibrary::Instance();
  std::lock_guard lock(fonts.mutex());
  FT_Face face = fonts.Face(language_, IsBold(style));
  if (!face) return;
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0) return;
  out.valid = true;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  // A face without its own bold weight is thickened; italic is the upright glyph sheared.
  FT_Face regular = fonts.Face(language_, false);
  if (IsBold(style) && face == regular) FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
  if (IsItalic(style)) {
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (FT_Render_Glyph(slot, distanceField_ ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  if (out.width == 0 || out.height == 0) return;
  int x = 0, y = 0;
  if (!Place(out.width, out.height, x, y)) {
    out.width = out.height = 0;
    return;
  }
  out.empty = false;
  out.atlasX = x;
  out.atlasY = y;
  SDL_Surface* s = texture_->surface();
  for (int row = 0; row < out.height; ++row) {
    const unsigned char* src = bm.buffer + row * bm.pitch;
    auto* dst = static_cast<unsigned char*>(s->pixels) + (y + row) * s->pitch + x * 4;
    for (int col = 0; col < out.width; ++col) {
      dst[col * 4 + 0] = 255;
      dst[col * 4 + 1] = 255;
      dst[col * 4 + 2] = 255;
      dst[col * 4 + 3] = src[col];
    }
  }
  texture_->MarkDirty();
}

}  // namespace Engine
