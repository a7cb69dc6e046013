#pragma once
// Scenes by name: registered builders with build indices; loading alone or beside the
// others, synchronously or as an operation that can hold its activation at 0.9; unloading;
// the active scene; loaded/unloaded notifications.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/AsyncOperation.h"
#include "engine/base/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

using SceneBuilder = std::function<void(Scene&)>;
enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation : public AsyncOperation {
 public:
  // While false the scene waits, loaded up to 0.9, without being activated.
  bool allowSceneActivation = true;
  Scene* scene() const { return scene_.Get(); }

 private:
  friend class SceneManager;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Additive;
  bool prepared = false;
  Ref<Scene> scene_;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Registers a scene; build indices follow the order of registration unless given.
  int Register(const std::string& name, SceneBuilder builder, int buildIndex = -1);
  bool IsRegistered(const std::string& name) const;
  int BuildIndexOf(const std::string& name) const;  // -1 if unknown

  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetActiveScene() const;
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;

  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // The frame loop calls this at the end of each frame.
  void ProcessOperations();
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  const Entry* Find(const std::string& name) const;
  const Entry* Find(int buildIndex) const;
  Scene* Build(const Entry& entry, LoadSceneMode mode);
  void Unload(Scene* scene);

  std::vector<Entry> registry_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Ref<Scene> active_;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  std::vector<std::pair<Ref<Scene>, std::shared_ptr<AsyncOperation>>> unloads_;
};

}  // namespace Engine
