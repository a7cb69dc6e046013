/*
 * Folds a run of character positions into one box, seeded from the first entry, which is read even
 * when count is 0, so startIndex must be valid.
 */
#include "orin/text/RubyLayout.h"

#include <algorithm>

namespace Orin::RubyLayout {

CharacterPosition GetBounds(std::span<const CharacterPosition> characters, int startIndex, int count) {
  CharacterPosition b = characters[static_cast<std::size_t>(startIndex)];
  for (int k = startIndex + 1; k < startIndex + count; ++k) {
    const CharacterPosition& c = characters[static_cast<std::size_t>(k)];
    b.left = std::min(b.left, c.left);
    b.right = std::max(b.right, c.right);
    b.y = std::max(b.y, c.y);
  }
  return b;
}

}  // namespace Orin::RubyLayout
