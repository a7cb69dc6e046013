#pragma once
// A fade overlay that belongs to one window (the story window's white flash layer, for one):
// reached through the window that references it, never globally.
#include "orin/ui/FadeBase.h"

namespace Orin {

class LocalFade : public FadeBase {
 protected:
  void AfterAwake() override {}
};

}  // namespace Orin
