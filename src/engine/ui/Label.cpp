#include "engine/ui/Label.h"

#include <cmath>

#include "engine/base/Utf.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Label::Label() : TextSettingsOf(14) {}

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
void Label::SetDefaultLanguage(FontLanguage language) {
  if (language == defaultLanguage_) return;
  defaultLanguage_ = language;
  ++languageVersion_;  // every label that follows the default rebuilds at its next draw
}

TextGenerationSettings Label::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.fontSize = settings_.fontSize;
  s.fontStyle = settings_.fontStyle;
  s.language = language();
  s.textAnchor = settings_.alignment;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.lineSpacing = settings_.lineSpacing;
  s.richText = settings_.richText;
  s.color = color();
  s.generationExtents = extents;
  s.pivot = rectTransform().pivot();
  s.scaleFactor = pixelsPerUnit();
  return s;
}

const TextGenerator& Label::cachedTextGenerator() {
  Rect rect = rectTransform().rect();
  Vector2 extents{rect.width, rect.height};
  if (!layoutValid_ || rect != layoutRect_ || builtLanguageVersion_ != languageVersion_) {
    builtLanguageVersion_ = languageVersion_;
    layoutRect_ = rect;
    if (settings_.fontSize > 0) {
      generator_.Populate(settings_.text16, GetGenerationSettings(extents));
    } else {
      generator_.Populate(std::u16string_view{}, GetGenerationSettings(extents));
    }
    layoutValid_ = true;
  }
  return generator_;
}

float Label::preferredWidth() {
  if (settings_.fontSize <= 0) return 0;
  return measure_.GetPreferredWidth(settings_.text16, GetGenerationSettings(rectTransform().size())) / pixelsPerUnit();
}

float Label::preferredHeight() {
  if (settings_.fontSize <= 0) return 0;
  return measure_.GetPreferredHeight(settings_.text16, GetGenerationSettings(rectTransform().size())) / pixelsPerUnit();
}

void Label::RequestCharacters(const std::string& text) {
  int px = std::max(1, static_cast<int>(std::lround(settings_.fontSize * drawScale_)));
  FontLibrary::Instance().RequestCharacters(text, px, settings_.fontStyle, language());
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
  std::vector<Made> made;
  made.reserve(layout.glyphs().size());
  for (const GlyphPlacement& g : layout.glyphs()) {
    float screenSize = g.size * unitsPerPixel * drawScale_;
    int px = std::max(1, static_cast<int>(std::lround(screenSize)));
    // One pixel of the glyph covers one pixel of the screen: stretched by the few per cent
    // between its whole-pixel size and the size it stands for, a thin stem would be dropped
    // or doubled by the sampler, and letters would stand unevenly.
    made.push_back({&atlas.Get(g.codePoint, px, g.style), unitsPerPixel / drawScale_});
  }
  atlasVersion_ = atlas.version();
  for (std::size_t i = 0; i < made.size(); ++i) {
    const GlyphPlacement& g = layout.glyphs()[i];
    const GlyphInfo& info = *made[i].info;
    float k = made[i].k;
    float x = g.x * unitsPerPixel, base = g.baseline * unitsPerPixel;
    float x0 = x, x1 = x, y0 = base, y1 = base;
    Rect uv{0, 0, 0, 0};
    if (!info.empty) {
      x0 = x + static_cast<float>(info.left) * k;
      x1 = x0 + static_cast<float>(info.width) * k;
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
