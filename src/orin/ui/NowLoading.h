#pragma once
// The loading bar of the persistent scene: shown only while a load has been running for more
// than half a second of real time, filled to the combined progress of everything loading.
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Orin {

class NowLoading : public Engine::Component {
 public:
  static constexpr double ShowAfterSeconds = 0.5;

  Engine::Ref<Engine::Image> value;  // the fill; its fill amount is the progress
  Engine::Ref<Engine::Image> frame;

  // Makes the bar (bottom right of the screen) on a full-screen canvas object.
  static NowLoading& Build(Engine::GameObject& canvasObject);

  bool Showing() const;

 protected:
  void Update() override;

 private:
  void Show(bool shown);

  bool loading = false;
  double showedTime = 0;
};

}  // namespace Orin
