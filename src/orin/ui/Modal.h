#pragma once
// A graphic that draws nothing and still catches the pointer over its rectangle: an
// invisible click blocker.
#include "engine/ui/Graphic.h"

namespace Orin {

class Modal : public Engine::Graphic {
 public:
  bool drawsNothing() const override { return true; }

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override;
};

}  // namespace Orin
