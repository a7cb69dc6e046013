#pragma once
// The screen fade: the full-screen overlay of the persistent scene, above every scene and
// window. Scenes fade it in when they start; scene switches fade it out.
#include "orin/ui/FadeBase.h"

namespace Engine {
class GameObject;
}

namespace Orin {

class Fade : public FadeBase {
 public:
  // The latest made; empty until the persistent scene is in.
  static Fade* Instance();
  // Makes the overlay (a black image covering the canvas) on a full-screen canvas object.
  static Fade& Build(Engine::GameObject& canvasObject);

 protected:
  void AfterAwake() override;
  void OnDestroy() override;
};

}  // namespace Orin
