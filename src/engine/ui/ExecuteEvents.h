#pragma once
// Delivering one event to the handlers of an object, or of the nearest object up its parents
// that has one.
//
//   ExecuteEvents::Execute(target, data, &IPointerDownHandler::OnPointerDown);
//   GameObject* took = ExecuteEvents::ExecuteHierarchy(hit, data, &IDropHandler::OnDrop);
#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace Engine::ExecuteEvents {

// The enabled components of the object that implement H, in component order.
template <class H>
std::vector<Ref<Component>> Handlers(const GameObject* target) {
  std::vector<Ref<Component>> out;
  if (!target || !target->activeInHierarchy()) return out;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
  return out;
}

template <class H>
bool CanHandle(const GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or the nearest parent that can handle H; nullptr if none.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (GameObject* o = root; o; o = o->parent())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

// Calls every handler of H on the object. A handler that throws is logged; the others still
// run. True if there was at least one handler.
template <class H, class D, class E>
bool Execute(GameObject* target, E& data, void (H::*method)(D&)) {
  auto handlers = Handlers<H>(target);
  for (auto& ref : handlers) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      (dynamic_cast<H*>(c)->*method)(data);
    } catch (const std::exception& ex) {
      Log::Exception(ex);
    }
  }
  return !handlers.empty();
}

// Executes on the nearest object from root up that handles H; returns it (or nullptr).
template <class H, class D, class E>
GameObject* ExecuteHierarchy(GameObject* root, E& data, void (H::*method)(D&)) {
  GameObject* target = GetEventHandler<H>(root);
  if (target) Execute(target, data, method);
  return target;
}

}  // namespace Engine::ExecuteEvents
