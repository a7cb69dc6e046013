/*
 * Keeps a set of hold ids and shows the blocker's canvas object while the set has members. Enable
 * adds an id and wraps it in a Handler; disposing of the Handler brings the id back through
 * Release, which hides the object when the last one goes.
 */
#include "orin/ui/TopModal.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "orin/input/KeyBindEvent.h"
#include "orin/ui/RaycastBlocker.h"

namespace Orin {

TopModal::Handler::Handler(Handler&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), id(std::exchange(other.id, -1)) {}

TopModal::Handler& TopModal::Handler::operator=(Handler&& other) noexcept {
  if (this != &other) {
    // The old hold goes first; the incoming id is still in its owner's set, so a shared blocker
    // stays shown throughout.
    Dispose();
    owner = std::exchange(other.owner, nullptr);
    id = std::exchange(other.id, -1);
  }
  return *this;
}

void TopModal::Handler::Dispose() {
  if (TopModal* modal = owner.Get()) modal->Release(id);
  // Without an owner, a second Dispose does nothing.
  owner.Reset();
}

TopModal* TopModal::Instance() { return Engine::InstanceSlot<TopModal>::Get(); }

TopModal::Handler TopModal::Hold() {
  TopModal* modal = Instance();
  return modal ? modal->Enable() : Handler();
}

TopModal& TopModal::Build(Engine::GameObject& canvasObject) {
  Engine::GameObject* blocker = canvasObject.CreateChild("Blocker");
  Engine::RectTransform::Of(*blocker).StretchToParent();
  blocker->AddComponent<RaycastBlocker>();
  // Keys are held back as well as clicks, while a window loads or a story effect runs.
  blocker->AddComponent<KeySignalBlocker>();
  // The component sits on the canvas object, so hiding it hides the whole layer.
  return *canvasObject.AddComponent<TopModal>();
}

TopModal::Handler TopModal::Enable() {
  std::int32_t id = nextHandlerId++;
  handlerIds.insert(id);
  gameObject().SetActive(true);
  return Handler(this, id);
}

void TopModal::Release(std::int32_t id) {
  handlerIds.erase(id);
  if (handlerIds.empty()) gameObject().SetActive(false);
}

// Registered from Awake to OnDestroy, not by enabling, because Hold must find the blocker while it
// is hidden.
void TopModal::Awake() { Engine::InstanceSlot<TopModal>::Register(this); }

void TopModal::Start() {
  // A hold taken before Start keeps it shown.
  if (handlerIds.empty()) gameObject().SetActive(false);
}

void TopModal::OnDestroy() { Engine::InstanceSlot<TopModal>::Unregister(this); }

}  // namespace Orin
