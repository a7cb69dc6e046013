#pragma once
// Base of everything that lives in a scene (objects, components, scenes), and Ref<T>, the
// non-owning handle that reads empty once its target has been destroyed.
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace detail {
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  // Destroys an object or component at the end of the current frame. Safe to call twice.
  static void Destroy(Object* object);

  const std::shared_ptr<detail::LifeToken>& lifeToken() const { return token_; }

 protected:
  explicit Object(std::string name);
  // What Destroy asks of this kind of object (game objects and components queue themselves
  // for the end of the frame; other objects ignore it).
  virtual void QueueDestroy() {}
  // Marks the object dead for every Ref before the memory goes.
  void MarkDead() { token_->alive = false; }

 private:
  friend class GameObject;
  std::shared_ptr<detail::LifeToken> token_;
  std::string name_;
  int instanceId_;
};

// A handle that does not own its target and reads as empty (nullptr) once the target has
// been destroyed. Keep one of these, never a raw pointer, across a frame or a co_await.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) : token_(target ? target->lifeToken() : nullptr), ptr_(target) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) throw std::logic_error("the referenced object has been destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { token_.reset(); ptr_ = nullptr; }

 private:
  std::shared_ptr<detail::LifeToken> token_;
  T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace Engine
