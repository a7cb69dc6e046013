#pragma once
// Scene objects, their transforms and their components.
//
// Lifecycle, as the 2D engines we grew up with keep it:
//  * Awake runs once, when the component's object is first active in the hierarchy (at once
//    for AddComponent on an active object; on first activation otherwise).
//  * OnEnable / OnDisable run each time the component becomes active-and-enabled or stops
//    being so (SetEnabled, SetActive on it or any parent, destruction).
//  * Start runs once, at the next Update (or fixed step) phase, before the first Update.
//  * Destroy is deferred to the end of the frame. The whole subtree is disabled first
//    (parents before children), then OnDestroy runs children first, then the object's own
//    components in the order they were added. Components that never woke get no OnDestroy.
//  * StartTask(task) binds a coroutine to the component (or object, or scene): it is
//    cancelled when its owner is destroyed, right after the owner's OnDestroy (see
//    TaskScope.h), so it may use `this` and the owner's references across its awaits.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScope.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Redraw.h"

namespace Engine {

class GameObject;
class Scene;
class App;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  class Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Binds a started task to this component: destroying the component (or its object, or
  // unloading its scene) cancels it where it waits. Await the result or Forget() it.
  template <class T>
  Task<T> StartTask(Task<T> task) {
    return tasks_.Bind(std::move(task));
  }

 protected:
  Component();
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  void QueueDestroy() override;
  friend class GameObject;
  friend class ComponentRunner;
  friend class Object;
  friend class DestroyQueue;
  void RefreshState();  // runs Awake/OnEnable/OnDisable to match the current flags

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroying_ = false;      // being torn down now
  bool pendingDestroy_ = false;  // queued for the end of the frame
  int runnerSlot_ = -1;
  TaskScope tasks_;
};

// Position, rotation (degrees about the screen normal) and scale of an object relative to
// its parent; world values compose the parents'.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Every setter, world or local, ends in Assign: a changed value asks for the next frame to
  // draw, an equal one changes nothing. Nothing that moves an object can forget the redraw.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { Assign(localRotation_, degrees); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float rotation() const;
  void SetRotation(float worldDegrees);

  // Maps a point from this transform's local space to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetParent(Transform* parent, bool worldPositionStays = false);

 private:
  template <class T>
  void Assign(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw::Request();
  }

  GameObject& owner_;
  Vector3 localPosition_{0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  float localRotation_ = 0;
};

class GameObject final : public Object {
 public:
  // A detached object: in no scene and not in the hierarchy until it is attached.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates a child (or a root of the scene) and returns it; the parent keeps ownership.
  GameObject* CreateChild(std::string name);
  static GameObject* CreateRoot(Scene& scene, std::string name);

  // Builds a fresh copy of a template under the parent (or at the top of the active scene)
  // and wakes it once the whole tree is built.
  using Builder = std::function<void(GameObject& root)>;
  static GameObject* Instantiate(const Builder& builder, GameObject* parent, std::string name = "GameObject");
  static GameObject* Instantiate(const Builder& builder, Scene& scene, std::string name = "GameObject");

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  GameObject* FindChild(const std::string& name) const;  // direct children only
  GameObject* Find(const std::string& path) const;       // "a/b/c" below this object
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves this object under a new parent (nullptr: to the top of its scene).
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  // Takes ownership of a detached object as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  bool IsChildOf(const GameObject* ancestor) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool pendingDestroy() const { return pendingDestroy_; }

  // Binds a started task to this object: it is cancelled when the object is destroyed.
  template <class T>
  Task<T> StartTask(Task<T> task) {
    return tasks_.Bind(std::move(task));
  }

 private:
  void QueueDestroy() override;
  friend class Object;
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend class DestroyQueue;

  void Attach(std::unique_ptr<Component> component);
  void UpdateHierarchyState();           // recompute activeInHierarchy for this subtree
  template <class F> void ForEachChildAsItWas(F&& f);
  void RefreshComponents();              // after activeInHierarchy changed
  bool ParentChainActive() const;
  std::vector<std::unique_ptr<GameObject>>* SiblingList() const;
  void DisableTree();
  void DestroyTree();
  void DestroyComponent(Component* c);
  std::unique_ptr<GameObject> Detach();

  Transform transform_;
  std::string tag_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool pendingDestroyTree_ = false;  // torn down now: never active again
  TaskScope tasks_;
};

// --- template definitions -------------------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return;
    for (auto* t : o.GetComponents<T>()) out.push_back(t);
    for (auto& child : o.children_) walk(*child);
  };
  walk(*this);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}

}  // namespace Engine
