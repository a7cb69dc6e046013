/*
 * Builds scenes from registered builders and takes them down again, holding structural changes
 * back while a frame runs. busy_ counts the frames, builds and end-of-frame passes now open; while
 * it is above zero, LoadScene queues its request instead of building. Queued work waits in loads_
 * and unloads_ until ProcessOperations applies it. Direct and queued loads both end in Build,
 * which lists the scene, activates it and then raises sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadAll(); }

int SceneManager::Register(const std::string& name, SceneBuilder builder, int buildIndex) {
  if (buildIndex < 0) {
    buildIndex = 0;
    // One past the highest index in use: after 0 and 5 the next is 6, and the first scene gets 0.
    for (auto& e : registry_) buildIndex = std::max(buildIndex, e.buildIndex + 1);
  }
  for (auto& e : registry_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      e.buildIndex = buildIndex;
      return buildIndex;
    }
  }
  registry_.push_back({name, buildIndex, std::move(builder)});
  return buildIndex;
}

bool SceneManager::IsRegistered(const std::string& name) const { return Find(name) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto* e = Find(name);
  return e ? e->buildIndex : -1;
}

const SceneManager::Entry* SceneManager::Find(const std::string& name) const {
  for (auto& e : registry_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  for (auto& e : registry_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

Scene* SceneManager::Build(const Entry& entry, LoadSceneMode mode) {
  ++busy_;
  // Lowers the count on every way out, so a builder that throws cannot leave the manager busy and
  // queueing for good.
  struct Done {
    int& busy;
    ~Done() { --busy; }
  } done{busy_};
  if (mode == LoadSceneMode::Single) {
    // Every scene but the persistent ones goes; what their hooks ask for waits its turn.
    std::vector<Ref<Scene>> leaving;
    // Unload erases from loaded_, which would break a loop running over it, so the scenes to go
    // are collected first.
    for (auto& s : loaded_)
      if (!s->persistent()) leaving.emplace_back(s.get());
    for (auto& ref : leaving)
      if (Scene* s = ref.Get()) Unload(s);
  }
  auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
  Scene* raw = scene.get();
  // The builder lays out the objects; nothing wakes until the scene is activated.
  if (entry.builder) entry.builder(*raw);
  // Listed and made active before activation, so that Awake hooks can already find the scene by
  // name or as the active one. If the builder throws, this point is not reached and the half-built
  // scene is freed unlisted.
  loaded_.push_back(std::move(scene));
  if (!active_ || mode == LoadSceneMode::Single) active_ = raw;
  raw->Activate();
  sceneLoaded.Invoke(raw, mode);
  return raw;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  const Entry* e = Find(name);
  if (!e) throw std::invalid_argument("scene '" + name + "' is not registered");
  if (busy_ > 0) {
    // Asked from inside the frame (a hook, a continuation, another scene's building): the
    // objects of the frame stay where they are until it ends, and the load is applied then.
    LoadSceneAsync(name, mode);
    return nullptr;
  }
  return Build(*e, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  const Entry* e = Find(name);
  auto op = std::make_shared<SceneLoadOperation>();
  op->mode = mode;
  // An unknown name gives back an operation that has already failed and is never queued; LoadScene
  // throws for the same mistake.
  if (!e) {
    Log::Error("scene '" + name + "' is not registered");
    op->Finish(std::make_exception_ptr(std::invalid_argument("scene '" + name + "' is not registered")));
    return op;
  }
  // Keeps the index and not the entry's address, because a later Register can grow registry_ and
  // move its entries.
  op->buildIndex = e->buildIndex;
  loads_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const Entry* e = Find(buildIndex);
  if (!e) {
    auto op = std::make_shared<SceneLoadOperation>();
    std::string what = "no scene has build index " + std::to_string(buildIndex);
    Log::Error(what);
    op->Finish(std::make_exception_ptr(std::invalid_argument(what)));
    return op;
  }
  return LoadSceneAsync(e->name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  // Compares addresses without touching the scene, so a null or stale pointer ends as a failed
  // operation.
  bool known = scene && std::any_of(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (!known) {
    op->Finish(std::make_exception_ptr(std::invalid_argument("the scene to unload is not loaded")));
    return op;
  }
  unloads_.emplace_back(Ref<Scene>(scene), op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

void SceneManager::ProcessOperations() {
  ++busy_;
  struct Done {
    int& busy;
    ~Done() { --busy; }
  } done{busy_};
  // Unloads first, so "unload X, then load X" in one frame ends with a fresh X.
  auto unloads = std::move(unloads_);
  // The batch is now local, so unloads requested by hooks during this pass collect in the member
  // and wait for the next call.
  unloads_.clear();
  for (auto& [ref, op] : unloads) {
    // A scene queued twice is gone by its second entry; that operation still finishes normally.
    if (Scene* s = ref.Get()) Unload(s);
    op->Finish();
  }
  std::vector<std::shared_ptr<SceneLoadOperation>> waiting;
  auto loads = std::move(loads_);
  loads_.clear();
  for (auto& op : loads) {
    // Runs once per operation. Nothing is built at 0.9: the builder runs only when activation is
    // allowed, which may be in this same pass.
    if (!op->prepared) {
      op->prepared = true;
      op->SetProgress(0.9f);
    }
    if (!op->allowSceneActivation) {
      waiting.push_back(op);
      continue;
    }
    const Entry* e = Find(op->buildIndex);
    // A failure goes into its own operation, so one bad scene does not stop the other loads in the
    // batch.
    try {
      if (!e) throw std::invalid_argument("scene was unregistered while loading");
      op->scene_ = Build(*e, op->mode);
      op->Finish();
    } catch (...) {
      op->Finish(std::current_exception());
    }
  }
  // Held loads keep their place ahead of new ones: if A is held and B's Awake queues C, the next
  // pass sees A, then C.
  for (auto& op : loads_) waiting.push_back(op);  // queued by a scene's own start-up
  loads_ = std::move(waiting);
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == loaded_.end()) return;
  scene->TearDown();
  // Keeps the scene alive until the function returns, so sceneUnloaded listeners get a valid
  // pointer, though its roots are gone and it is no longer listed.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  // The longest-loaded remaining scene takes over as active, or none if the list is empty.
  if (active_.Get() == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  sceneUnloaded.Invoke(scene);
}

// Takes persistent scenes too, newest first.
void SceneManager::UnloadAll() {
  loads_.clear();
  while (!loaded_.empty()) Unload(loaded_.back().get());
  for (auto& [ref, op] : unloads_) op->Finish();
  unloads_.clear();
}

Scene* SceneManager::GetActiveScene() const { return active_.Get(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  // loaded_ is true only between Activate and the end of TearDown, so a scene still being built is
  // refused.
  if (!scene || !scene->isLoaded()) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : loaded_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) throw std::out_of_range("scene index out of range");
  return loaded_[index].get();
}

}  // namespace Engine
