#pragma once
// The distance-field label: the same layout as Label, drawn from FreeType's distance-field
// glyphs so that text stays crisp at any scale (a zoomed window, a scaled-up object). It keeps
// text information per character and a mesh of positions and float colours that effects
// change and then hand back for display:
//
//   label->ForceMeshUpdate();                 // lay out and rebuild the mesh now
//   SdfMesh& mesh = label->currentMesh();     // four vertices per visible character
//   mesh.colors[0].a = 0.5f;                  // ... change positions and colours ...
//   label->UpdateGeometry();                  // show the changed mesh
//
// Quads are one per visible character (spaces, line feeds and tags have none), in text order,
// their corners in the order of QuadCorner (VertexHelper.h), as the plain label's.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct SdfCharacterInfo {
  char32_t character = 0;
  int index = 0;  // source index in the text (UTF-16 units)
  bool isVisible = false;
  int vertexIndex = -1;  // first vertex of its quad, when visible
  Vector3 bottomLeft, topLeft, topRight, bottomRight;
};

struct SdfTextInfo {
  int characterCount = 0;
  std::vector<SdfCharacterInfo> characterInfo;
};

struct SdfMesh {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  void Clear() {
    vertices.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
  }
};

class SdfLabel : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The same text in UTF-16 units, the units of the per-character information.
  const std::u16string& text16() const { return text16_; }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  bool enableWordWrapping() const { return wrap_; }
  void SetEnableWordWrapping(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  FontLanguage language() const;
  void SetLanguage(std::optional<FontLanguage> language);
  void SetColor(Color c) override;

  // The characters of the current text (after ForceMeshUpdate, or laid out on first use).
  const SdfTextInfo& textInfo();
  // Text information of another text laid out with this label's settings and rectangle.
  SdfTextInfo GetTextInfo(const std::string& text) const;
  SdfTextInfo GetTextInfo(const std::u16string& text) const;  // in UTF-16 units, as text16()

  // Lays the text out and rebuilds the mesh now, dropping changes made to it.
  void ForceMeshUpdate();
  // The mesh as last built or changed.
  SdfMesh& currentMesh();
  // Shows the current mesh as it now is.
  void UpdateGeometry() { SetVerticesDirty(); }
  // Raised after every rebuild of the mesh from the text (ForceMeshUpdate or a change).
  Event<> onMeshRebuilt;

  std::shared_ptr<Texture2D> mainTexture() const override;
  void PrepareForDraw(float pixelsPerCanvasUnit) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  TextGenerationSettings Settings(Vector2 extents) const;
  void Build(const std::u16string& text, SdfTextInfo& info, SdfMesh* mesh) const;
  void RefreshUVs();
  void Changed();
  bool NeedsBuild() const;

  std::string text_;
  std::u16string text16_;
  float fontSize_ = 36;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool richText_ = true;
  std::optional<FontLanguage> language_;

  bool stale_ = true;
  Rect builtRect_;  // the rectangle (size and pivot) the mesh was made for
  SdfTextInfo info_;
  SdfMesh mesh_;
  std::vector<std::pair<char32_t, std::pair<float, FontStyle>>> quadGlyphs_;  // code point, size, style
  float drawScale_ = 1;
  unsigned atlasVersion_ = 0;
};

}  // namespace Engine
