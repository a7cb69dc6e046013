/*
 * Owns the root objects and takes them from set-up to destruction. Roots are added first, Activate
 * then marks the scene loaded and refreshes each tree, and TearDown reverses this.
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
  raw->parent_ = nullptr;
  raw->scene_ = this;
  roots_.push_back(std::move(root));
  raw->UpdateHierarchyState();
  return raw;
}

void Scene::Activate() {
  loaded_ = true;
  // The size is read again on each pass, so a root added by an object's own start-up is reached
  // too.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->UpdateHierarchyState();
}

void Scene::TearDown() {
  // All trees are disabled before the first is destroyed, so no object is destroyed while another
  // root is still enabled.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->DisableTree();
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->DestroyTree();
  tasks_.CancelAll();
  loaded_ = false;
  roots_.clear();
}

}  // namespace Engine
