/*
 * Projects each vertex onto the gradient direction and scales the result to 0 to 1 over the mesh's
 * own extent.
 */
#include "orin/text/DirectionalGradation.h"

#include <algorithm>
#include <cmath>

namespace Orin {

void DirectionalGradation::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  const int n = vh.currentVertCount();
  if (n == 0) return;
  const float radians = angle * 0.017453292f;
  const Engine::Vector2 direction{std::cos(radians), std::sin(radians)};
  auto along = [&](const Engine::UIVertex& v) { return v.position.x * direction.x + v.position.y * direction.y; };
  float pmin = along(vh.vertices()[0]), pmax = pmin;
  for (const Engine::UIVertex& v : vh.vertices()) {
    pmin = std::min(pmin, along(v));
    pmax = std::max(pmax, along(v));
  }
  // With no extent along the direction there is no gradient, and the division below would be by
  // zero.
  if (pmin == pmax) return;
  const Engine::Color target = color.ToColor();
  for (int i = 0; i < n; ++i) {
    Engine::UIVertex v = vh.GetUIVertex(i);
    // With pmin 10 and pmax 30, a vertex at 15 gets 0.25, a quarter of the way from white to the
    // target.
    const float t = (along(v) - pmin) / (pmax - pmin);
    const Engine::Color tint = Engine::Color::Lerp(Engine::Color::white(), target, t);
    v.color = Engine::Color32::From(tint * v.color.ToColor());
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orin
