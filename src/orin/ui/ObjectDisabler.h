#pragma once
// Takes an object out of the game on some platforms: at its first frame it destroys or
// deactivates its object when running on Android with executeWhenAndroid set, or elsewhere
// with executeWhenNotAndroid set.
#include "engine/core/Component.h"

namespace Orin {

class ObjectDisabler : public Engine::Component {
 public:
  bool destroy = false;
  bool executeWhenAndroid = false;
  bool executeWhenNotAndroid = false;

  // Whether it acts on a platform (Start asks for the one it was built for).
  bool Applies(bool android) const { return android ? executeWhenAndroid : executeWhenNotAndroid; }

 protected:
  void Start() override;
};

}  // namespace Orin
