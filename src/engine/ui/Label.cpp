/*
 * Turns text into glyph quads in two stages with separate lifetimes. cachedTextGenerator holds the
 * layout and redoes it when the text, a setting, the rectangle or the default language changes,
 * while OnPopulateMesh fetches glyph images from a shared atlas at screen size and builds the
 * quads. PrepareForDraw runs before a draw and compares the scale, atlas version and language
 * version with those last used, to mark whatever is stale. Measuring has its own generator, so
 * asking for a preferred size leaves the drawn layout alone.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/base/Utf.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Label::Label() = default;

// For changes that move or restyle characters. A change of draw scale or atlas only marks the
// vertices, since the layout stays valid.
void Label::Changed() {
  layoutValid_ = false;
  SetVerticesDirty();
}

void Label::SetColor(Color c) {
  if (c == color()) return;
  Graphic::SetColor(c);
  layoutValid_ = false;  // the layout carries the colour of untagged text
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Converted once here, because both layout and measuring read the UTF-16 form.
  text16_ = Utf::ToUtf16(text_);
  Changed();
}
void Label::SetFontSize(float size) {
  size = std::max(0.0f, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}
void Label::SetFontStyle(FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  Changed();
}
void Label::SetAlignment(TextAnchor anchor) {
  if (anchor == alignment_) return;
  alignment_ = anchor;
  Changed();
}
void Label::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == horizontalOverflow_) return;
  horizontalOverflow_ = mode;
  Changed();
}
void Label::SetVerticalOverflow(VerticalWrapMode mode) {
  if (mode == verticalOverflow_) return;
  verticalOverflow_ = mode;
  Changed();
}
void Label::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}
void Label::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}
void Label::SetLanguage(std::optional<FontLanguage> language) {
  if (language == language_) return;
  language_ = language;
  Changed();
}
// The counter is shared, so no list of labels is needed. Labels with a language of their own
// compare it too and are laid out again as well.
void Label::SetDefaultLanguage(FontLanguage language) {
  if (language == defaultLanguage_) return;
  defaultLanguage_ = language;
  ++languageVersion_;  // every label that follows the default rebuilds at its next draw
}

TextGenerationSettings Label::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.language = language();
  s.textAnchor = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.color = color();
  s.generationExtents = extents;
  s.pivot = rectTransform().pivot();
  s.scaleFactor = pixelsPerUnit();
  return s;
}

const TextGenerator& Label::cachedTextGenerator() {
  Rect rect = rectTransform().rect();
  Vector2 extents{rect.width, rect.height};
  // The rectangle is compared here because it can change without any setter of this class being
  // called.
  if (!layoutValid_ || rect != layoutRect_ || builtLanguageVersion_ != languageVersion_) {
    builtLanguageVersion_ = languageVersion_;
    layoutRect_ = rect;
    if (fontSize_ > 0) {
      generator_.Populate(text16_, GetGenerationSettings(extents));
    } else {
      // A font size of 0 lays out an empty text, so glyphs from an earlier size do not stay in the
      // generator.
      generator_.Populate(std::u16string_view{}, GetGenerationSettings(extents));
    }
    layoutValid_ = true;
  }
  return generator_;
}

float Label::preferredWidth() {
  if (fontSize_ <= 0) return 0;
  return measure_.GetPreferredWidth(text16_, GetGenerationSettings(rectTransform().size())) / pixelsPerUnit();
}

// Measures against the rectangle's current size, so the width of a wrapped label has to be set
// before its height is asked for.
float Label::preferredHeight() {
  if (fontSize_ <= 0) return 0;
  return measure_.GetPreferredHeight(text16_, GetGenerationSettings(rectTransform().size())) / pixelsPerUnit();
}

void Label::RequestCharacters(const std::string& text) {
  // Rounds the way OnPopulateMesh does, so that the glyphs prepared are the ones drawn later: size
  // 14 at scale 1.5 gives 21 pixels.
  int px = std::max(1, static_cast<int>(std::lround(fontSize_ * drawScale_)));
  FontLibrary::Instance().RequestCharacters(text, px, fontStyle_, language());
}

std::shared_ptr<Texture2D> Label::mainTexture() const { return FontLibrary::Instance().Atlas(language()).texture(); }

void Label::PrepareForDraw(float pixelsPerCanvasUnit) {
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(pixelsPerCanvasUnit > 0)) return;
  // Glyphs are made for the size they cover on screen; a notable change of scale (a resized
  // window, a zoom) makes them again at the new size.
  if (std::abs(pixelsPerCanvasUnit - drawScale_) > drawScale_ * 0.02f) {
    // The comparison is with the scale last accepted, so slow zooming adds up until it passes 2
    // percent: from 1.0, a scale of 1.01 changes nothing and 1.03 rebuilds.
    drawScale_ = pixelsPerCanvasUnit;
    SetVerticesDirty();
  }
  if (FontLibrary::Instance().Atlas(language()).version() != atlasVersion_) SetVerticesDirty();
  if (builtLanguageVersion_ != languageVersion_) Changed();
}

void Label::OnPopulateMesh(VertexHelper& vh) {
  const TextGenerator& layout = cachedTextGenerator();
  GlyphAtlas& atlas = FontLibrary::Instance().Atlas(language());
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  // Render every glyph first: the atlas may grow meanwhile, and UVs are taken after.
  struct Made {
    const GlyphInfo* info;
    float k;
  };
  // The entries keep pointers to glyph records while later Get calls add more glyphs, so this
  // depends on the atlas leaving existing records where they are.
  std::vector<Made> made;
  made.reserve(layout.glyphs().size());
  for (const GlyphPlacement& g : layout.glyphs()) {
    float screenSize = g.size * unitsPerPixel * drawScale_;
    int px = std::max(1, static_cast<int>(std::lround(screenSize)));
    // The factor turns glyph pixels back into local units and cancels the rounding to whole
    // pixels. Size 14 at scale 1.25 is rendered at 18 pixels instead of 17.5, and 14 / 18 brings
    // it back to the laid out size.
    made.push_back({&atlas.Get(g.codePoint, px, g.style), g.size / static_cast<float>(px) * unitsPerPixel});
  }
  // Read after the last Get, so that changes this label itself caused in the atlas do not make it
  // rebuild at the next draw.
  atlasVersion_ = atlas.version();
  for (std::size_t i = 0; i < made.size(); ++i) {
    const GlyphPlacement& g = layout.glyphs()[i];
    const GlyphInfo& info = *made[i].info;
    float k = made[i].k;
    float x = g.x * unitsPerPixel, base = g.baseline * unitsPerPixel;
    float x0 = x, x1 = x, y0 = base, y1 = base;
    Rect uv{0, 0, 0, 0};
    // A glyph without an image, still gets a quad, with no area, so quad i always belongs to glyph
    // placement i.
    if (!info.empty) {
      x0 = x + static_cast<float>(info.left) * k;
      x1 = x0 + static_cast<float>(info.width) * k;
      // The top is measured upwards from the baseline and the height downwards from the top: top
      // 10, height 12 and factor 0.5 span 5 above to 1 below.
      y1 = base + static_cast<float>(info.top) * k;
      y0 = y1 - static_cast<float>(info.height) * k;
      uv = atlas.UV(info);
    }
    UIVertex quad[4];
    quad[QuadCorner::TopLeft] = {{x0, y1, 0}, g.color, {uv.xMin(), uv.yMax()}};
    quad[QuadCorner::TopRight] = {{x1, y1, 0}, g.color, {uv.xMax(), uv.yMax()}};
    quad[QuadCorner::BottomRight] = {{x1, y0, 0}, g.color, {uv.xMax(), uv.yMin()}};
    quad[QuadCorner::BottomLeft] = {{x0, y0, 0}, g.color, {uv.xMin(), uv.yMin()}};
    int start = vh.currentVertCount();
    for (auto& v : quad) vh.AddVert(v);
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
  }
}

}  // namespace Engine
