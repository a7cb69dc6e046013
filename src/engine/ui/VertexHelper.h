#pragma once
// The mesh a graphic builds: vertices in the graphic's local space (its pivot at the origin,
// canvas units) and triangles over them. Mesh effects read and write it in place.
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// The corners of a glyph quad, as both labels build them: four consecutive vertices per glyph
// in text order, with the triangles (0, 1, 2) and (2, 3, 0).
namespace QuadCorner {
inline constexpr int TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3;
}

struct UIVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv0;
  constexpr bool operator==(const UIVertex&) const = default;
  static UIVertex simpleVert() { return {}; }
};

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices_.at(static_cast<std::size_t>(i)); }
  UIVertex GetUIVertex(int i) const { return vertices_.at(static_cast<std::size_t>(i)); }
  void SetUIVertex(const UIVertex& vertex, int i) { vertices_.at(static_cast<std::size_t>(i)) = vertex; }

  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four vertices (bottom left, top left, top right, bottom right) and their two triangles.
  void AddUIVertexQuad(const UIVertex quad[4]);

  // The triangle stream: every vertex of every triangle, in order (three per triangle).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Adds a triangle list (three vertices per triangle), unshared.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);

  void Clear() {
    vertices_.clear();
    indices_.clear();
  }

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace Engine
