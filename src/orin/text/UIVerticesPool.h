#pragma once
// One spare vertex list, shared by every shadow-like effect, so that rebuilding a label with
// an outline allocates nothing once the list has grown. A Get before the previous Release
// gets a fresh list.
#include <optional>
#include <vector>

#include "engine/ui/VertexHelper.h"

namespace Orin {

class UIVerticesPool {
 public:
  static std::vector<Engine::UIVertex> Get();
  static void Release(std::vector<Engine::UIVertex> list);

 private:
  static inline std::optional<std::vector<Engine::UIVertex>> buffer;
};

}  // namespace Orin
