/*
 * Fades a glyph in by scaling the alpha of its vertex colours with its progress.
 */
#include "orin/text/SdfFadeInQuadByQuad.h"

namespace Orin {

void SdfFadeInQuadByQuad::ModifyQuad(SdfVertexHelper& vertexHelper, int startIndex, int count, float t) {
  if (t >= 1) return;
  std::vector<Engine::Color>& colors = vertexHelper.Colors();
  for (int i = startIndex; i < startIndex + count && i < static_cast<int>(colors.size()); ++i) {
    Engine::Color& c = colors[static_cast<std::size_t>(i)];
    if (t <= 0) {
      c = {0, 0, 0, 0};
    } else {
      // Scales what earlier effects left: an alpha of 0.8 at t 0.25 becomes 0.2.
      c.a *= t;
    }
  }
}

}  // namespace Orin
