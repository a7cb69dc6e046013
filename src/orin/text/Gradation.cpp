/*
 * Replaces the whole colour of the flagged vertices, alpha included.
 */
#include "orin/text/Gradation.h"

namespace Orin {

void Gradation::ModifyMesh(Engine::VertexHelper& vh) {
  // An empty flag list must return here, since the modulo below would divide by zero.
  if (!IsActive() || targetVertices.empty()) return;
  const Engine::Color32 c = Engine::Color32::From(color);
  const std::size_t period = targetVertices.size();
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    if (!targetVertices[static_cast<std::size_t>(i) % period]) continue;
    Engine::UIVertex v = vh.GetUIVertex(i);
    v.color = c;
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orin
