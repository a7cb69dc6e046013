#pragma once
// The two kinds of singleton the game uses.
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
// Plain singletons are made on first request: LazySingleton<Config>::Instance().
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

template <class T>
class LazySingleton {
 public:
  static T& Instance() {
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }
  static bool Exists() { return static_cast<bool>(instance_); }
  // Tests start each case from a fresh instance.
  static void Reset() { instance_.reset(); }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Engine
