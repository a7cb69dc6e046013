/*
 * Build puts a stretched image and then the Fade component on a new child of the canvas. The fade
 * enters the instance slot from AfterAwake, which the base class calls in Awake, and leaves it in
 * OnDestroy.
 */
#include "orin/ui/Fade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orin {

Fade* Fade::Instance() { return Engine::InstanceSlot<Fade>::Get(); }

Fade& Fade::Build(Engine::GameObject& canvasObject) {
  Engine::GameObject* overlay = canvasObject.CreateChild("Fade");
  Engine::RectTransform::Of(*overlay).StretchToParent();
  auto* image = overlay->AddComponent<Engine::Image>();
  image->SetColor(Engine::Color{0, 0, 0, 0});
  // Covering the screen, it also keeps clicks from what it hides.
  return *overlay->AddComponent<Fade>();
}

void Fade::AfterAwake() { Engine::InstanceSlot<Fade>::Register(this); }

void Fade::OnDestroy() {
  // The base cancels a pending fade; without this call its awaiter would be left waiting.
  FadeBase::OnDestroy();
  Engine::InstanceSlot<Fade>::Unregister(this);
}

}  // namespace Orin
