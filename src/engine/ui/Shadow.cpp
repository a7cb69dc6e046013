/*
 * Puts a graphic's drop shadow into its mesh. Each setter marks the graphic's vertices dirty so
 * the mesh is rebuilt with the new value; the rebuild flattens the triangles to a stream, shadows
 * them and loads them back.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Shadow::SetEffectColor(Color c) {
  effectColor_ = c;
  if (auto* g = graphic()) g->SetVerticesDirty();
}
void Shadow::SetEffectDistance(Vector2 d) {
  effectDistance_ = d;
  if (auto* g = graphic()) g->SetVerticesDirty();
}
void Shadow::SetUseGraphicAlpha(bool on) {
  useGraphicAlpha_ = on;
  if (auto* g = graphic()) g->SetVerticesDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ModifyMesh(stream);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

void Shadow::ModifyMesh(std::vector<UIVertex>& vertices) {
  ApplyShadow(vertices, Color32::From(effectColor_), 0, static_cast<int>(vertices.size()), effectDistance_.x,
              effectDistance_.y);
}

void Shadow::ApplyShadow(std::vector<UIVertex>& vertices, Color32 color, int start, int end, float x, float y) const {
  vertices.reserve(vertices.size() + static_cast<std::size_t>(std::max(0, end - start)));
  for (int i = start; i < end; ++i) {
    UIVertex v = vertices[static_cast<std::size_t>(i)];
    // The untouched copy goes to the back and the original slot becomes the shadow, so shadows
    // precede glyphs in drawing order. The end index is fixed beforehand, so appended copies are
    // not visited.
    vertices.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Alpha 128 over a vertex of alpha 128 gives 128 * 128 / 255 = 64.
    if (useGraphicAlpha_) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
    v.color = c;
    vertices[static_cast<std::size_t>(i)] = v;
  }
}

}  // namespace Engine
