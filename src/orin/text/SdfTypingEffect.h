#pragma once
// TypingEffect for a distance-field label: glyphs from visibleQuadCount on are fully
// transparent black. It runs whether or not it is enabled, as its modifier's lists are shared.
#include "orin/text/SdfBaseMeshEffect.h"

namespace Orin {

class SdfTypingEffect : public SdfBaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = 4;

  int visibleQuadCount = 0;

  // Sets the count and, when it changed, refreshes the label late in this frame.
  void SetVisibleQuadCount(int count);
  void Modify(SdfVertexHelper& vertexHelper) override;
};

}  // namespace Orin
