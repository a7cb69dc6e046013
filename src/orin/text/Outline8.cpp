/*
 * Walks a 3 by 3 grid of directions without its centre and calls ApplyShadow for each of the
 * eight, each time on the next run of n vertices, where n is the count on entry.
 */
#include "orin/text/Outline8.h"

namespace Orin {

void Outline8::ModifyMesh(std::vector<Engine::UIVertex>& vertices) {
  const int n = static_cast<int>(vertices.size());
  const Engine::Color32 c = Engine::Color32::From(effectColor());
  const Engine::Vector2 d = effectDistance();
  vertices.reserve(static_cast<std::size_t>(n) * 9);
  int block = 0;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (i == 0 && j == 0) continue;
      ApplyShadow(vertices, c, block * n, (block + 1) * n, d.x * static_cast<float>(i) + offset.x,
                  d.y * static_cast<float>(j) + offset.y);
      ++block;
    }
  }
}

}  // namespace Orin
