/*
 * Lends one full-screen button to whoever needs a click. Build makes the layer, and Start
 * registers it for Instance to find, then hides it. Wait shows it and hands out the task of a
 * fresh pending source, and OnClicked hides it again and completes that task.
 */
#include "orin/ui/WaitClick.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Modal.h"

namespace Orin {

WaitClick* WaitClick::Instance() { return Engine::InstanceSlot<WaitClick>::Get(); }

void WaitClick::Start() {
  Engine::InstanceSlot<WaitClick>::Register(this);
  gameObject().SetActive(false);
}

void WaitClick::OnDestroy() { Engine::InstanceSlot<WaitClick>::Unregister(this); }

Engine::Task<> WaitClick::Wait() {
  WaitClick* instance = Instance();
  if (!instance) {
    Engine::Log::Warning("no click layer to wait on");
    return Engine::CompletedTask();
  }
  instance->gameObject().SetActive(true);
  instance->pending.emplace();
  return instance->pending->Task();
}

void WaitClick::OnClicked() {
  gameObject().SetActive(false);
  if (!pending) return;
  // Taken out of the member before completing: should the waiter resume inside TrySetResult and
  // call Wait again, the new pending source must not be wiped by the reset. A further click finds
  // nothing pending and only hides the layer.
  auto done = std::move(*pending);
  pending.reset();
  done.TrySetResult();
}

WaitClick& WaitClick::Build(Engine::GameObject& parent) {
  WaitClick* wait = nullptr;
  Ui::Build(parent, Ui::Node("WaitClick").Fill().Then([&wait](Engine::GameObject& o) {
    o.AddComponent<Modal>();
    auto* button = o.AddComponent<Engine::Button>();
    button->transition = Engine::Selectable::Transition::None;
    wait = o.AddComponent<WaitClick>();
    Engine::Ref<WaitClick> self(wait);
    button->onClick.AddPersistentListener([self] {
      if (WaitClick* w = self.Get()) w->OnClicked();
    });
  }));
  return *wait;
}

}  // namespace Orin
