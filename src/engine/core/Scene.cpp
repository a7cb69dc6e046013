/*
 * Owns a scene's root objects and takes them through activation and teardown. Hooks run during
 * both and can change the root list, so each walk goes over a snapshot of it.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : Object(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  roots_.clear();
  tasks_.CancelAll();
}

std::vector<GameObject*> Scene::GetRootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  // The parent and scene pointers are set before the hierarchy update, so whatever it triggers
  // already sees the object as a root of this scene.
  raw->parent_ = nullptr;
  raw->scene_ = this;
  roots_.push_back(std::move(root));
  raw->UpdateHierarchyState();
  return raw;
}

// As for children: a hook may reorder the roots, so the walks go over them as they were.
template <class F>
void Scene::ForEachRootAsItWas(F&& f) {
  std::vector<Ref<GameObject>> snapshot;
  snapshot.reserve(roots_.size());
  for (auto& o : roots_) snapshot.emplace_back(o.get());
  // With roots A, B and C, if A's hook moves B under C, only A and C are visited; roots added
  // meanwhile are not.
  for (auto& ref : snapshot)
    if (GameObject* root = ref.Get(); root && root->scene_ == this && !root->parent_) f(*root);
}

void Scene::Activate() {
  loaded_ = true;
  ForEachRootAsItWas([](GameObject& root) { root.UpdateHierarchyState(); });
}

void Scene::TearDown() {
  // Two passes: all roots are disabled before the first is destroyed.
  ForEachRootAsItWas([](GameObject& root) { root.DisableTree(); });
  ForEachRootAsItWas([](GameObject& root) { root.DestroyTree(); });
  tasks_.CancelAll();
  loaded_ = false;
  roots_.clear();
}

}  // namespace Engine
