#pragma once
// Short notices that slide in from the top of the screen, stay two seconds and slide away
// ("テキストをコピーしました"). The host lives in the persistent scene, over windows and the
// fade; any code shows a notice with one call:
//
//   Orin::PopUp::Create(Setting::copiedText);
//
// Each call is its own copy of the template, so notices in quick succession all run out.
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "orin/localization/LocalizationKey.h"

namespace Orin {

class PopUp : public Engine::Component {
 public:
  static constexpr float ShowSeconds = 0.5f;   // real time
  static constexpr float StaySeconds = 2.0f;   // game time
  static constexpr float HideSeconds = 1.0f;   // real time

  // What a copy is built from (the stored template); it contains a label. Copies go under
  // templateParent at the place the builder gives them; local Y 0 is out of sight.
  Engine::GameObject::Builder popupTemplate;
  Engine::Ref<Engine::GameObject> templateParent;

  // The enabled host, if any.
  static PopUp* Instance();

  // Shows the message in a fresh copy and starts its movement without waiting for it. Without
  // a host it logs and shows nothing. Hands back the copy (it destroys itself at the end).
  static Engine::GameObject* Create(const LocalizationKey& message);

  // Makes the host with the game's notice (a small walnut plate) on a full-screen canvas.
  static PopUp& Build(Engine::GameObject& canvasObject);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Engine::Task<> Move(Engine::GameObject& copy);
};

}  // namespace Orin
