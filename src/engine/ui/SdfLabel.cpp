/*
 * Turns text into one quad per visible character, with positions taken from distance-field metrics
 * and texture coordinates taken from the glyph atlas. Setters only mark the label stale; the next
 * read or draw lays the text out again. A rebuild runs in two stages: Build makes positions and
 * colours, then RefreshUVs points the quads at the atlas. PrepareForDraw repeats just the second
 * stage when the scale or the atlas changes, so edits to positions and colours survive it, while a
 * full rebuild drops them.
 */
#include "engine/ui/SdfLabel.h"

#include <cmath>

#include "engine/base/Utf.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000; }
}  // namespace

// The rectangle is compared here because a resize or a new pivot reaches the label through no
// setter. It is relative to the pivot, so merely moving the object costs no layout.
bool SdfLabel::NeedsBuild() const { return stale_ || rectTransform().rect() != builtRect_; }

SdfLabel::SdfLabel() : TextSettingsOf(36) {}

// Lays nothing out itself, so several setters in a row cost one rebuild.
void SdfLabel::Changed() {
  stale_ = true;
  SetVerticesDirty();
}

void SdfLabel::SetEnableWordWrapping(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Changed();
}
// The colour is baked into the vertices during layout, so a new one needs a rebuild, not just a
// redraw.
void SdfLabel::SetColor(Color c) {
  if (c == color()) return;
  Graphic::SetColor(c);
  Changed();
}

TextGenerationSettings SdfLabel::Settings(Vector2 extents) const {
  TextGenerationSettings s;
  s.fontSize = settings_.fontSize;
  s.fontStyle = settings_.fontStyle;
  s.language = language();
  s.textAnchor = settings_.alignment;
  s.horizontalOverflow = wrap_ ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.lineSpacing = settings_.lineSpacing;
  s.richText = settings_.richText;
  s.color = color();
  s.generationExtents = extents;
  s.pivot = rectTransform().pivot();
  return s;
}

// With a null mesh only the character information is filled: visible characters still get their
// corners, but vertexIndex stays -1. A font size of zero or less leaves both outputs empty.
void SdfLabel::Build(const std::u16string& text, SdfTextInfo& info, SdfMesh* mesh) const {
  info = {};
  if (mesh) mesh->Clear();
  if (settings_.fontSize <= 0) return;
  TextGenerator layout(static_cast<int>(text.size()));
  layout.Populate(text, Settings(rectTransform().size()));
  std::vector<bool> tag(text.size(), false);
  if (settings_.richText)
    for (auto& run : ParseRichText(text))
      if (run.tag)
        for (int k = 0; k < run.length; ++k) tag[static_cast<std::size_t>(run.start + k)] = true;
  // Glyph position by source index; -1 marks units for which the layout placed no glyph.
  std::vector<int> placementOf(text.size(), -1);
  for (std::size_t p = 0; p < layout.glyphs().size(); ++p)
    placementOf[static_cast<std::size_t>(layout.glyphs()[p].charIndex)] = static_cast<int>(p);

  GlyphAtlas& atlas = FontLibrary::Instance().Atlas(language(), true);
  const auto& chars = layout.characters();
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t i = next;
    // This advances next by one or two units, so a letter, a surrogate pair and a letter get the
    // indices 0, 1 and 3.
    const char32_t character = Utf::Next(text, next);  // a pair is one character
    if (tag[i]) continue;
    SdfCharacterInfo c;
    c.index = static_cast<int>(i);
    c.character = character;
    Vector3 pen{chars[i].cursorPos.x, chars[i].cursorPos.y, 0};
    // Characters without a quad keep this zero-size box at the pen position.
    c.bottomLeft = c.topLeft = c.topRight = c.bottomRight = pen;
    int p = placementOf[i];
    if (p >= 0 && !IsBlank(c.character)) {
      const GlyphPlacement& g = layout.glyphs()[static_cast<std::size_t>(p)];
      const auto& field = atlas.FieldOf(g.codePoint, g.style);
      if (!field.values.empty()) {
        // Field metrics are in pixels at the base size: a glyph laid out at half that size has k =
        // 0.5, and a field 40 wide becomes 20 units.
        float k = g.size / GlyphAtlas::SdfBaseSize;
        float x0 = g.x + static_cast<float>(field.left) * k, y1 = g.baseline + static_cast<float>(field.top) * k;
        float x1 = x0 + static_cast<float>(field.width) * k, y0 = y1 - static_cast<float>(field.height) * k;
        c.isVisible = true;
        c.bottomLeft = {x0, y0, 0};
        c.topLeft = {x0, y1, 0};
        c.topRight = {x1, y1, 0};
        c.bottomRight = {x1, y0, 0};
        if (mesh) {
          c.vertexIndex = static_cast<int>(mesh->vertices.size());
          Color col = g.color.ToColor();
          for (const Vector3& v : {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}) {
            mesh->vertices.push_back(v);
            mesh->colors.push_back(col);
            // Placeholders that keep the arrays equally long until RefreshUVs fills them.
            mesh->uvs.push_back({0, 0});
          }
          int b = c.vertexIndex;
          // For b = 4 the two triangles are 4, 5, 6 and 6, 7, 4.
          mesh->triangles.insert(mesh->triangles.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
        }
      }
    }
    info.characterInfo.push_back(c);
  }
  info.characterCount = static_cast<int>(info.characterInfo.size());
}

void SdfLabel::ForceMeshUpdate() {
  Build(settings_.text16, info_, &mesh_);
  // Entry q must describe vertices 4q to 4q + 3, so this list follows the same character order and
  // skips the same invisible characters as Build.
  quadGlyphs_.clear();
  // The glyph of each quad, for making its coverage at the drawn size.
  TextGenerator layout(static_cast<int>(settings_.text16.size()));
  layout.Populate(settings_.text16, Settings(rectTransform().size()));
  for (const auto& c : info_.characterInfo) {
    if (!c.isVisible) continue;
    for (const auto& g : layout.glyphs())
      if (g.charIndex == c.index) {
        quadGlyphs_.push_back({g.codePoint, {g.size, g.style}});
        break;
      }
  }
  builtRect_ = rectTransform().rect();
  // Cleared before the event below, so a listener that asks for the mesh gets this one instead of
  // starting another rebuild.
  stale_ = false;
  RefreshUVs();
  SetVerticesDirty();
  onMeshRebuilt.Invoke();
}

// Requests every glyph before reading the version or any coordinates, so both describe the atlas
// as it stands after the last request.
void SdfLabel::RefreshUVs() {
  GlyphAtlas& atlas = FontLibrary::Instance().Atlas(language(), true);
  std::vector<const GlyphInfo*> glyphs;
  glyphs.reserve(quadGlyphs_.size());
  for (auto& [cp, sizeStyle] : quadGlyphs_) {
    // Size 36 at scale 1.5 asks for 54 pixels; tiny text still asks for one.
    int px = std::max(1, static_cast<int>(std::lround(sizeStyle.first * drawScale_)));
    glyphs.push_back(&atlas.Get(cp, px, sizeStyle.second));
  }
  atlasVersion_ = atlas.version();
  // The second bound covers a coordinate array that a caller has shortened through currentMesh.
  for (std::size_t q = 0; q < glyphs.size() && 4 * q + 3 < mesh_.uvs.size(); ++q) {
    Rect uv = glyphs[q]->empty ? Rect{} : atlas.UV(*glyphs[q]);
    mesh_.uvs[4 * q + QuadCorner::TopLeft] = {uv.xMin(), uv.yMax()};
    mesh_.uvs[4 * q + QuadCorner::TopRight] = {uv.xMax(), uv.yMax()};
    mesh_.uvs[4 * q + QuadCorner::BottomRight] = {uv.xMax(), uv.yMin()};
    mesh_.uvs[4 * q + QuadCorner::BottomLeft] = {uv.xMin(), uv.yMin()};
  }
}

const SdfTextInfo& SdfLabel::textInfo() {
  if (NeedsBuild()) ForceMeshUpdate();
  return info_;
}

SdfTextInfo SdfLabel::GetTextInfo(const std::string& text) const { return GetTextInfo(Utf::ToUtf16(text)); }

SdfTextInfo SdfLabel::GetTextInfo(const std::u16string& text) const {
  SdfTextInfo info;
  Build(text, info, nullptr);
  return info;
}

SdfMesh& SdfLabel::currentMesh() {
  if (NeedsBuild()) ForceMeshUpdate();
  return mesh_;
}

std::shared_ptr<Texture2D> SdfLabel::mainTexture() const {
  return FontLibrary::Instance().Atlas(language(), true).texture();
}

void SdfLabel::PrepareForDraw(float pixelsPerCanvasUnit) {
  if (NeedsBuild()) ForceMeshUpdate();
  // Only a change above 2% counts: from scale 1, 1.01 is ignored and 1.03 accepted. The comparison
  // is with the last accepted scale, so slow zooming still adds up to a refresh.
  bool rescale = pixelsPerCanvasUnit > 0 && std::abs(pixelsPerCanvasUnit - drawScale_) > drawScale_ * 0.02f;
  if (rescale) drawScale_ = pixelsPerCanvasUnit;
  if (rescale || FontLibrary::Instance().Atlas(language(), true).version() != atlasVersion_) {
    RefreshUVs();
    SetVerticesDirty();
  }
}

void SdfLabel::OnPopulateMesh(VertexHelper& vh) {
  if (NeedsBuild()) ForceMeshUpdate();
  // Callers can resize the arrays separately, so only vertices present in all three are drawn, and
  // triangles that point beyond them are skipped below.
  std::size_t n = std::min({mesh_.vertices.size(), mesh_.colors.size(), mesh_.uvs.size()});
  for (std::size_t i = 0; i < n; ++i) vh.AddVert(mesh_.vertices[i], Color32::From(mesh_.colors[i]), mesh_.uvs[i]);
  for (std::size_t t = 0; t + 2 < mesh_.triangles.size(); t += 3) {
    int a = mesh_.triangles[t], b = mesh_.triangles[t + 1], c = mesh_.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(n) || b >= static_cast<int>(n) || c >= static_cast<int>(n)) continue;
    vh.AddTriangle(a, b, c);
  }
}

}  // namespace Engine
