/*
 * Recolours the mesh vertex by vertex from the straight-line distance to the pivot, z included,
 * and does nothing while the effect is inactive.
 */
#include "orin/text/RadialGradation.h"

#include <cmath>

namespace Orin {

void RadialGradation::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  const Engine::Color target = color.ToColor();
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    Engine::UIVertex v = vh.GetUIVertex(i);
    const Engine::Vector3 d = v.position - pivot;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // With the default radii 0 and 100, a vertex 25 away gets t = 0.25, or 0.75 when reversed.
    float t = (distance - minRadius) / (maxRadius - minRadius);
    if (reverse) t = 1 - t;
    v.color = Engine::Color32::From(Engine::Color::Lerp(v.color.ToColor(), target, t));  // t clamped by Lerp
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orin
