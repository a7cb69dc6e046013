#pragma once
// Glyph images of one language's faces at every pixel size and style in use, packed in rows
// into one texture that grows (doubling its height) when it is full. One texture per language
// lets a label with bold, italic and sized runs draw in one batch. Glyph boxes are in pixels;
// a label turns them into canvas units by its own pixel scale.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/FontLibrary.h"

namespace Engine {

class Texture2D;

struct GlyphInfo {
  bool valid = false;   // the face has the glyph
  bool empty = true;    // nothing to draw (a space)
  int left = 0, top = 0;          // bitmap offset from the pen: right, and up from the baseline
  int width = 0, height = 0;      // bitmap size
  int atlasX = 0, atlasY = 0;     // top-left in the atlas
};

class GlyphAtlas {
 public:
  static constexpr int SdfBaseSize = 64;
  static constexpr int SdfSpread = 8;  // FreeType's default: 128 / 8 = 16 steps per pixel
  GlyphAtlas(FontLanguage language, bool distanceField = false);
  ~GlyphAtlas();

  // The glyph at a pixel size and style, rendered on first request.
  const GlyphInfo& Get(char32_t cp, int pixelSize, FontStyle style);
  std::shared_ptr<Texture2D> texture() const { return texture_; }
  bool distanceField() const { return distanceField_; }
  // Changes when the texture grows (UVs computed before must be computed again).
  unsigned version() const { return version_; }
  // UV rectangle (0..1, v up) of a glyph in the current texture.
  Rect UV(const GlyphInfo& g) const;
  // Extra pixels around each distance-field glyph (its spread).
  int padding() const { return padding_; }

  // Distance-field atlases keep each glyph's field (rendered once, at SdfBaseSize) and make
  // the coverage for every drawn size from it, so glyphs are crisp at any scale.
  struct Field {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<unsigned char> values;  // 128 on the outline, more inside
  };
  const Field& FieldOf(char32_t cp, FontStyle style);

 private:
  void Render(char32_t cp, int pixelSize, FontStyle style, GlyphInfo& out);
  void Copy(const unsigned char* src, int pitch, GlyphInfo& out);
  bool Place(int w, int h, int& x, int& y);

  FontLanguage language_;
  bool distanceField_;
  int padding_ = 1;
  std::shared_ptr<Texture2D> texture_;
  std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;  // code point, size and style
  std::unordered_map<std::uint64_t, Field> fields_;      // code point and style
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  unsigned version_ = 0;
  bool warnedFull_ = false;
};

}  // namespace Engine
