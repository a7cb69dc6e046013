#pragma once
// Paints chosen corners of every glyph in one colour: vertex i takes `color` where
// targetVertices[i mod its length] is set. The default flags paint each glyph's bottom edge
// (the third and fourth corners), for a vertical two-colour gradient with the label's colour.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"

namespace Orin {

class Gradation : public Engine::BaseMeshEffect {
 public:
  Engine::Color color = Engine::Color::white();
  std::vector<bool> targetVertices{false, false, true, true};

  void ModifyMesh(Engine::VertexHelper& vh) override;
};

}  // namespace Orin
