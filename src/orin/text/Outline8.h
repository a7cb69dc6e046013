#pragma once
// An outline in eight directions: eight shadow copies of every glyph, at the effect distance
// to the left and right, above and below and on the diagonals (each moved further by
// `offset`), drawn under the glyphs themselves. The mesh grows to nine times its vertices.
#include "orin/text/ShadowVertexModifier.h"

namespace Orin {

class Outline8 : public ShadowVertexModifier {
 public:
  Engine::Vector2 offset{0, 0};

  using ShadowVertexModifier::ModifyMesh;
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override;
};

}  // namespace Orin
