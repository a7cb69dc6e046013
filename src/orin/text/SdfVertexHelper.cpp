/*
 * Holds one mesh from its first use, or from AdoptFreshMesh, until Consume, while effects edit
 * copies of its lists. Only lists that were asked for are written back.
 */
#include "orin/text/SdfVertexHelper.h"

namespace Orin {

Engine::SdfMesh& SdfVertexHelper::Mesh() {
  if (!mesh) {
    text->ForceMeshUpdate();
    mesh = &text->currentMesh();
  }
  return *mesh;
}

void SdfVertexHelper::AdoptFreshMesh() {
  if (!mesh) mesh = &text->currentMesh();
}

std::vector<Engine::Color>& SdfVertexHelper::Colors() {
  if (!colorsModified) {
    colors.assign(Mesh().colors.begin(), Mesh().colors.end());
    colorsModified = true;
  }
  return colors;
}

std::vector<Engine::Vector3>& SdfVertexHelper::Vertices() {
  if (!verticesModified) {
    vertices.assign(Mesh().vertices.begin(), Mesh().vertices.end());
    verticesModified = true;
  }
  return vertices;
}

void SdfVertexHelper::Consume() {
  if (mesh) {
    if (verticesModified) mesh->vertices.assign(vertices.begin(), vertices.end());
    if (colorsModified) mesh->colors.assign(colors.begin(), colors.end());
    if (verticesModified || colorsModified) text->UpdateGeometry();
  }
  // Dropping the mesh and both flags makes the next cycle start from a rebuilt mesh; kept, they
  // would let effects pile up on glyphs already changed.
  verticesModified = colorsModified = false;
  mesh = nullptr;
}

}  // namespace Orin
