/*
 * Stores a mesh as vertices plus triangle indices and converts it to and from a flat triangle
 * list. Flattening repeats shared vertices, so a quad's 4 become 6, and loading the list back
 * leaves them unshared.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  // Taken before the vertices are added: with 8 present, the new triangles are (8, 9, 10) and (10,
  // 11, 8).
  int start = currentVertCount();
  for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  // An index outside the vertices throws std::out_of_range.
  for (int i : indices_) stream.push_back(vertices_.at(static_cast<std::size_t>(i)));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  int start = currentVertCount();
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  // A trailing partial triangle is kept as vertices but makes no triangle.
  for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
    int b = start + static_cast<int>(i);
    AddTriangle(b, b + 1, b + 2);
  }
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
  int start = currentVertCount();
  vertices_.insert(vertices_.end(), verts.begin(), verts.end());
  for (int i : indices) indices_.push_back(start + i);
}

}  // namespace Engine
