#pragma once
// A picture swapped in on the console build (a button glyph of that console's pad). On this
// desktop build it leaves the image as it is.
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class Sprite;
}

namespace Orin {

class PlatformImage : public Engine::Component {
 public:
  std::shared_ptr<Engine::Sprite> sprite;  // the replacement
  bool setNativeSize = true;
  bool nx = true;  // swap on the console build

  // Shows the replacement (keeping the image's own sprite) and, if asked, sizes the image to it.
  void Exchange();
  const std::shared_ptr<Engine::Sprite>& OriginalSprite() const { return original; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<Engine::Sprite> original;
};

}  // namespace Orin
