#include "engine/core/GameObject.h"

#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

namespace {
// Callbacks run in the middle of state changes, so a std::exception is logged here to let the
// surrounding loop or teardown finish. Other thrown types pass through.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// --- Destruction requests -------------------------------------------------------------

void GameObject::QueueDestroy() {
  if (pendingDestroy_) return;
  pendingDestroy_ = true;
  App::Current().destroyQueue().Add(this);
}

void Component::QueueDestroy() {
  // destroying_ also refuses a request made from the component's own OnDisable or OnDestroy.
  if (pendingDestroy_ || destroying_) return;
  pendingDestroy_ = true;
  App::Current().destroyQueue().Add(this);
}

// --- Component -------------------------------------------------------------------------

Component::Component() : Object("") {}

Component::~Component() {
  tasks_.CancelAll();
  if (runnerSlot_ >= 0 || pendingStart_)
    if (App* app = App::TryCurrent()) app->runner().Remove(this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Redraw::Request();
  RefreshState();
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::RefreshState() {
  // There is no owner until Attach, so SetEnabled in a constructor just records the flag.
  if (!owner_) return;
  if (owner_->activeInHierarchy_ && !awoken_ && !destroying_) {
    // Set before the call, so an Awake that re-enters here does not run twice.
    awoken_ = true;
    Guarded([&] { Awake(); });
  }
  // Worked out after Awake, which may have disabled the component or its object; OnEnable is then
  // skipped.
  const bool shouldLive = enabled_ && owner_->activeInHierarchy_ && !destroying_ && awoken_;
  if (shouldLive && !live_) {
    // Flag and registration come before OnEnable: if that calls SetEnabled(false), the nested
    // refresh sees a live component and undoes both.
    live_ = true;
    ComponentRunner& runner = App::Current().runner();
    runner.Add(this);
    runner.QueueStart(this);
    Guarded([&] { OnEnable(); });
  } else if (!shouldLive && live_) {
    live_ = false;
    App::Current().runner().Remove(this);
    Guarded([&] { OnDisable(); });
  }
}

// --- Transform -------------------------------------------------------------------------

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

// Scale, then rotate, then move, then the same in each parent. With scale 2, rotation 90 and
// position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0) and finally (5,2,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 q = Rotate(Vector3::Scale(p, localScale_), localRotation_) + localPosition_;
  return owner_.parent_ ? owner_.parent_->transform_.TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse: the outermost parent first, then this object's move, rotation
// and scale.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  Vector3 q = owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(w) : w;
  q = Rotate(q - localPosition_, -localRotation_);
  // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vector3 Transform::position() const {
  return owner_.parent_ ? owner_.parent_->transform_.TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  // Compared in world space: going through the parent's inverse need not give back the very
  // same local bits, and an object put where it already is must not draw a frame.
  if (world == position()) return;
  SetLocalPosition(owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(world) : world);
}

// Multiplies axis by axis and ignores rotation: a parent of (2,1,1) and a child of (3,3,1) give
// (6,3,1) even if the child is turned by 90 degrees.
Vector3 Transform::lossyScale() const {
  return owner_.parent_ ? Vector3::Scale(owner_.parent_->transform_.lossyScale(), localScale_) : localScale_;
}

// A plain sum that is not wrapped: 270 and 180 give 450.
float Transform::rotation() const {
  return owner_.parent_ ? owner_.parent_->transform_.rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  if (worldDegrees == rotation()) return;
  SetLocalRotation(owner_.parent_ ? worldDegrees - owner_.parent_->transform_.rotation() : worldDegrees);
}

int Transform::childCount() const { return owner_.childCount(); }
Transform* Transform::GetChild(int index) const { return &owner_.GetChild(index)->transform_; }
int Transform::GetSiblingIndex() const { return owner_.GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
// Relies on SetSiblingIndex clamping the huge index to the last place.
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_.SetSiblingIndex(0); }
void Transform::SetParent(Transform* parent, bool stays) { owner_.SetParent(parent ? &parent->owner_ : nullptr, stays); }

// --- GameObject ------------------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go with us; their Refs read empty from here on. Our tasks go
  // first, while everything they may hold still exists.
  tasks_.CancelAll();
  // OnDisable and OnDestroy do not run from here; woken components need DisableTree and
  // DestroyTree first.
  components_.clear();
  children_.clear();
}

GameObject* GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

GameObject* GameObject::CreateRoot(Scene& scene, std::string name) {
  return scene.AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::Instantiate(const Builder& builder, GameObject* parent, std::string name) {
  auto root = std::make_unique<GameObject>(std::move(name));
  // The root is still detached, so nothing the builder adds wakes yet. Awake runs when the
  // finished tree is attached, and can find all of it.
  if (builder) builder(*root);
  if (parent) return parent->AddChild(std::move(root));
  Scene* scene = App::Current().scenes().GetActiveScene();
  if (!scene) throw std::logic_error("no active scene to instantiate into");
  return scene->AddRoot(std::move(root));
}

GameObject* GameObject::Instantiate(const Builder& builder, Scene& scene, std::string name) {
  auto root = std::make_unique<GameObject>(std::move(name));
  if (builder) builder(*root);
  return scene.AddRoot(std::move(root));
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("child index out of range");
  return children_[index].get();
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Takes the first match at each level without backtracking: if two children are named "a" and only
// the second has "b", "a/b" gives null. An empty path looks for a child with an empty name, not
// this object.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* o = this;
  std::size_t start = 0;
  while (o && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    o = o->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(o);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList() const {
  if (parent_) return &parent_->children_;
  if (scene_) return &scene_->roots_;
  return nullptr;
}

// A detached object also reports 0.
int GameObject::GetSiblingIndex() const {
  auto* list = SiblingList();
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = SiblingList();
  if (!list) return;
  int from = GetSiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  int to = index < 0 ? 0 : (index > last ? last : index);
  if (from == to) return;
  Redraw::Request();  // drawing order follows the hierarchy
  // Moved out first, or erase would delete this object. The index means the final place: moving A
  // to 2 in A B C D leaves B C D, then B C A D.
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(owned));
}

// An object counts as its own child here, which is how AddChild and SetParent also refuse an
// object as its own parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// The result is the sole owner, so dropping it deletes the object. activeInHierarchy_ keeps its
// old value until the caller refreshes it.
std::unique_ptr<GameObject> GameObject::Detach() {
  std::unique_ptr<GameObject> owned;
  if (auto* list = SiblingList()) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->get() == this) {
        owned = std::move(*it);
        list->erase(it);
        break;
      }
    }
  }
  parent_ = nullptr;
  scene_ = nullptr;
  return owned;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  if (IsChildOf(child.get())) throw std::invalid_argument("an object cannot become its own descendant");
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  // Last, because Awake may run here and look at parents or siblings.
  raw->UpdateHierarchyState();
  return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // A detached object also has a null parent_; the scene_ test sends that case on to the throw
  // below.
  if (parent == parent_ && (parent || scene_)) return;
  if (parent && parent->IsChildOf(this)) throw std::invalid_argument("an object cannot become its own descendant");
  // Position and scene must be read before Detach clears the links they are found through.
  Vector3 world = transform_.position();
  Scene* targetScene = parent ? nullptr : scene();
  auto owned = Detach();
  if (!owned) throw std::logic_error("SetParent on an object nobody owns");
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else if (targetScene) {
    scene_ = targetScene;
    targetScene->roots_.push_back(std::move(owned));
  } else {
    throw std::logic_error("SetParent(nullptr) on an object outside any scene");
  }
  // Only the position is kept; local rotation and scale stay as they are, so their world values
  // may change.
  if (worldPositionStays) transform_.SetPosition(world);
  Redraw::Request();
  // Compared with the state from before the move, so going between two active parents runs no
  // OnDisable or OnEnable.
  UpdateHierarchyState();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  Redraw::Request();
  raw->RefreshState();
}

bool GameObject::ParentChainActive() const {
  // Reads the parent's stored flag, so parents have to be updated before their children.
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ && scene_->isLoaded();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Redraw::Request();
  UpdateHierarchyState();
}

// The walks below call hooks, and a hook may reorder, move or add children (the key
// navigator keeps itself last in OnEnable): they go over the children as they were when the
// walk reached them, and pass over one that has gone or moved elsewhere meanwhile.
template <class F>
void GameObject::ForEachChildAsItWas(F&& f) {
  if (children_.empty()) return;
  std::vector<Ref<GameObject>> snapshot;
  snapshot.reserve(children_.size());
  for (auto& o : children_) snapshot.emplace_back(o.get());
  for (auto& ref : snapshot)
    if (GameObject* child = ref.Get(); child && child->parent_ == this) f(*child);
}

void GameObject::UpdateHierarchyState() {
  const bool now = activeSelf_ && !pendingDestroyTree_ && ParentChainActive();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  RefreshComponents();
  // A child that a hook adds or moves here meanwhile took its state as it was attached.
  ForEachChildAsItWas([](GameObject& child) { child.UpdateHierarchyState(); });
}

void GameObject::RefreshComponents() {
  // By index, since a callback may add components and invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshState();
}

void GameObject::DisableTree() {
  pendingDestroyTree_ = true;
  for (auto& c : components_) c->destroying_ = true;
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    RefreshComponents();
  }
  ForEachChildAsItWas([](GameObject& child) { child.DisableTree(); });
}

void GameObject::DestroyTree() {
  ForEachChildAsItWas([](GameObject& child) { child.DestroyTree(); });
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_) {
      c->awoken_ = false;
      Guarded([&] { c->OnDestroy(); });
    }
    c->tasks_.CancelAll();
  }
  tasks_.CancelAll();
}

void GameObject::DestroyComponent(Component* c) {
  c->destroying_ = true;
  // With destroying_ set, this takes a live component out of the runner and calls OnDisable.
  c->RefreshState();
  if (c->awoken_) {
    c->awoken_ = false;
    Guarded([&] { c->OnDestroy(); });
  }
  c->tasks_.CancelAll();
  // Searched only after the callbacks, which may have changed the list. Erasing frees c.
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == c) {
      components_.erase(it);
      break;
    }
  }
}

}  // namespace Engine
