#pragma once
// Shows a label's first visibleQuadCount glyphs and hides the rest (fully transparent black),
// for typing a text out without laying it out again at each step.
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Label.h"

namespace Orin {

class TypingEffect : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = 4;

  Engine::Ref<Engine::Label> text;

  int VisibleQuadCount() const { return visibleQuadCount; }
  // Rebuilds the label when the change shows.
  void SetVisibleQuadCount(int count);

  void ModifyMesh(Engine::VertexHelper& vh) override;

 private:
  int visibleQuadCount = 0;
  int builtQuadCount_ = -1;  // quads of the last rebuild
  bool textLookedUp_ = false;
};

}  // namespace Orin
