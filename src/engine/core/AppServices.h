#pragma once
// The long-lived services of a running app: one value of each type, made on first use and
// destroyed with the app that holds them, the last made first. A game's `Instance()`
// accessors are thin facades over the running app's services, so everything the game holds
// ends with its app, and the next app (a restart, or the next test) starts afresh:
//
//   Settings& Settings::Instance() { return Engine::AppServices::OfCurrentApp().Get<Settings>(); }
//
// Code that runs without an app (a build tool, a test of a plain value) gets the services of
// the process, which live until it exits. Main thread only.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class AppServices {
 public:
  AppServices() = default;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  ~AppServices() { Clear(); }

  // The running app's services, or the process's while no app runs.
  static AppServices& OfCurrentApp();

  // The service of type T, default-constructed on first use. Its constructor may ask for
  // other services.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_unique<Holder<T>>();
    T& value = made->value;
    entries_.push_back({std::type_index(typeid(T)), std::move(made)});
    return value;
  }

  // The service of type T if it has been made, or nullptr.
  template <class T>
  T* Find() const {
    for (const Entry& e : entries_)
      if (e.type == std::type_index(typeid(T))) return &static_cast<Holder<T>*>(e.holder.get())->value;
    return nullptr;
  }

  // Destroys every service, the last made first. A destructor that asks for a service makes
  // it anew; those are destroyed too.
  void Clear() {
    while (!entries_.empty()) {
      std::unique_ptr<HolderBase> last = std::move(entries_.back().holder);
      entries_.pop_back();
      last.reset();
    }
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value{};
  };
  struct Entry {
    std::type_index type;
    std::unique_ptr<HolderBase> holder;
  };
  std::vector<Entry> entries_;
};

}  // namespace Engine
