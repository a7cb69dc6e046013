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

  // Loads a scene now, between frames (before App::Start, in a test between Steps). Asked for
  // inside a frame — from a hook, a continuation or a scene's builder — the load is queued
  // as LoadSceneAsync queues it and applied at the end of the frame, and this returns null.
  // A single-scene load unloads every loaded scene except the persistent ones.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // True while a frame runs: structural changes wait for its end.
  bool InFrame() const { return busy_ > 0; }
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

  // The frame loop calls these: around each frame, and at its end.
  void BeginFrame() { ++busy_; }
  void EndFrame() { --busy_; }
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

  int busy_ = 0;  // inside a frame, a build or the operations at the end of one
  std::vector<Entry> registry_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Ref<Scene> active_;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  std::vector<std::pair<Ref<Scene>, std::shared_ptr<AsyncOperation>>> unloads_;
};

}  // namespace Engine
