/*
 * Scales the alpha of one glyph's vertices by its time, stopping at the end of the mesh.
 */
#include "orin/text/FadeInQuadByQuad.h"

namespace Orin {

void FadeInQuadByQuad::ModifyQuad(Engine::VertexHelper& vh, int startIndex, int count, float t) {
  if (t >= 1) return;
  for (int i = startIndex; i < startIndex + count && i < vh.currentVertCount(); ++i) {
    Engine::UIVertex v = vh.GetUIVertex(i);
    if (t <= 0) {
      v.color = {0, 0, 0, 0};
    } else {
      // The cast truncates: alpha 255 at time 0.5 becomes 127.
      v.color.a = static_cast<std::uint8_t>(static_cast<float>(v.color.a) * t);
    }
    vh.SetUIVertex(v, i);
  }
}

}  // namespace Orin
