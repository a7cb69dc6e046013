#pragma once
// A graphic that catches the pointer over its rectangle and draws nothing: the input
// blocker and the windows' modal backgrounds stop clicks without dimming the screen.
#include "engine/ui/Graphic.h"

namespace Orin {

class RaycastBlocker : public Engine::Graphic {
 public:
  bool drawsNothing() const override { return true; }
};

}  // namespace Orin
