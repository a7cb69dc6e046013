#pragma once
// Component singletons: the one instance of a component, found through a slot.
//
// Component singletons register themselves when created and clear the slot when destroyed,
// but only if it still points at them (a later instance may have replaced them):
//
//   class Fade : public Engine::Component {
//     void Awake() override { Engine::InstanceSlot<Fade>::Register(this); }
//     void OnDestroy() override { Engine::InstanceSlot<Fade>::Unregister(this); }
//   public:
//     static Fade* Instance() { return Engine::InstanceSlot<Fade>::Get(); }
//   };
//
// Plain singletons belong to the running app: see AppServices.
#include <memory>

#include "engine/base/Object.h"

namespace Engine {

template <class T>
class InstanceSlot {
 public:
  static T* Get() { return slot_.Get(); }
  static void Register(T* instance) { slot_ = Ref<T>(instance); }
  static void Unregister(T* instance) {
    if (slot_.Get() == instance) slot_.Reset();
  }

 private:
  static inline Ref<T> slot_;
};

}  // namespace Engine
