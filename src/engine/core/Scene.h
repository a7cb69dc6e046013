#pragma once
// A loaded scene: a name, a build index and its root objects in root order.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScope.h"
#include "engine/base/Object.h"

namespace Engine {

class GameObject;

class Scene final : public Object {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene() override;

  int buildIndex() const { return buildIndex_; }
  // True once the scene has been activated and until it starts unloading.
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootObjects() const;
  GameObject* FindRoot(const std::string& name) const;

  // A persistent scene stays loaded when another scene is loaded alone; only unloading it
  // by name takes it away (the game's services and overlays live in one).
  bool persistent() const { return persistent_; }
  void SetPersistent(bool persistent) { persistent_ = persistent; }

  // Takes a detached object as the last root.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);

  // Binds a started task to the scene: unloading the scene cancels it (after the objects'
  // own tasks).
  template <class T>
  Task<T> StartTask(Task<T> task) {
    return tasks_.Bind(std::move(task));
  }

 private:
  friend class GameObject;
  friend class SceneManager;
  void Activate();
  void TearDown();
  template <class F> void ForEachRootAsItWas(F&& f);

  int buildIndex_;
  bool loaded_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  TaskScope tasks_;
};

}  // namespace Engine
