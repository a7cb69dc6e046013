/*
 * Lends out the spare list's storage by moving it, leaving the slot empty until Release fills it
 * again.
 */
#include "orin/text/UIVerticesPool.h"

namespace Orin {

std::vector<Engine::UIVertex> UIVerticesPool::Get() {
  if (!buffer) return {};
  std::vector<Engine::UIVertex> list = std::move(*buffer);
  buffer.reset();
  list.clear();
  return list;
}

void UIVerticesPool::Release(std::vector<Engine::UIVertex> list) { buffer = std::move(list); }

}  // namespace Orin
