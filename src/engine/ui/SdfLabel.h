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
#include "engine/ui/TextSettings.h"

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

class SdfLabel : public Graphic, public TextSettingsOf<SdfLabel> {
 public:
  SdfLabel();

  bool enableWordWrapping() const { return wrap_; }
  void SetEnableWordWrapping(bool on);
  // The label's own face, else Japanese's.
  FontLanguage language() const { return settings_.language.value_or(FontLanguage::Japanese); }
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
  friend class TextSettingsOf<SdfLabel>;
  void Changed();
  bool NeedsBuild() const;

  bool wrap_ = true;

  bool stale_ = true;
  Rect builtRect_;  // the rectangle (size and pivot) the mesh was made for
  SdfTextInfo info_;
  SdfMesh mesh_;
  std::vector<std::pair<char32_t, std::pair<float, FontStyle>>> quadGlyphs_;  // code point, size, style
  float drawScale_ = 1;
  unsigned atlasVersion_ = 0;
};

}  // namespace Engine
