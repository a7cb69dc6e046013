#pragma once
// "Click anywhere to go on": a full-screen clickable layer of the persistent scene, hidden
// until someone waits on it. Callers wait one at a time; a new wait replaces a pending one,
// which then never completes.
#include <optional>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Orin {

class WaitClick : public Engine::Component {
 public:
  static WaitClick* Instance();
  // Shows the layer and completes at the next click on it. Without the layer it logs and
  // completes at once rather than wait for a click that cannot come.
  static Engine::Task<> Wait();

  // Bound to the object's click.
  void OnClicked();

  // Makes the layer (a click catcher over the whole parent).
  static WaitClick& Build(Engine::GameObject& parent);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<Engine::CompletionSource<void>> pending;
};

}  // namespace Orin
