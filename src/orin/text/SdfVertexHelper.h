#pragma once
// One refresh cycle of a distance-field label's effects. The first effect that asks for the
// mesh makes the label rebuild it from its text, so every cycle starts from the unchanged
// glyphs; the position and colour lists are copied out on first access and shared by all
// effects of the cycle (each sees the changes of those before it); Consume writes them back
// and hands the mesh to the label for display.
#include <vector>

#include "engine/ui/SdfLabel.h"

namespace Orin {

class SdfVertexHelper {
 public:
  explicit SdfVertexHelper(Engine::SdfLabel* text) : text(text) {}

  Engine::SdfLabel* Text() const { return text; }
  Engine::SdfMesh& Mesh();
  std::vector<Engine::Color>& Colors();
  std::vector<Engine::Vector3>& Vertices();
  // Vertices of this cycle's mesh, without fetching a list.
  int VertexCount() { return static_cast<int>(Mesh().vertices.size()); }
  void Consume();

  // The label has just rebuilt its mesh from its text: this cycle takes that mesh as it is.
  void AdoptFreshMesh();

 private:
  Engine::SdfLabel* text;
  Engine::SdfMesh* mesh = nullptr;
  std::vector<Engine::Color> colors;
  std::vector<Engine::Vector3> vertices;
  bool verticesModified = false;
  bool colorsModified = false;
};

}  // namespace Orin
