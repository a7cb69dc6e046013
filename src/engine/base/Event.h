#pragma once
// An event with listeners. Listeners a builder wires up are "persistent" (configured on the
// object, like a button's click target set in a scene); the rest were added at run time.
// RemoveAllListeners drops only run-time listeners, as scene-configured ones stay.
#include <cstddef>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::size_t;

  Id AddListener(Listener f) { return Add(std::move(f), false); }
  Id AddPersistentListener(Listener f) { return Add(std::move(f), true); }
  void RemoveListener(Id id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_)
      if (!l.persistent) l.fn = nullptr;
  }
  int GetPersistentEventCount() const {
    int n = 0;
    for (auto& l : listeners_) n += (l.persistent && l.fn) ? 1 : 0;
    return n;
  }
  int GetListenerCount() const {
    int n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }

  // Calls the listeners in the order they were added; those added meanwhile wait.
  void Invoke(Args... args) {
    const std::size_t n = listeners_.size();
    ++depth_;
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i].fn) {
        auto f = listeners_[i].fn;  // the listener may remove itself
        f(args...);
      }
    }
    if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool persistent;
  };
  Id Add(Listener f, bool persistent) {
    listeners_.push_back({++nextId_, std::move(f), persistent});
    return nextId_;
  }
  std::vector<Entry> listeners_;
  Id nextId_ = 0;
  int depth_ = 0;
};

}  // namespace Engine
