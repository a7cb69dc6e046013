#pragma once
// A headless app on the manual clock with its own temporary data folder, for tests.
//
//   TEST(Fades, Something) {
//     Testing::TestApp app;           // Engine::App::Current() is this app
//     app->RunFrames(10);                   // 10 frames of 1/60 s
//   }
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Testing {

// A fresh, empty folder under the system's temp folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a folder refuse changes while it lives, as a read-only or full data folder does:
// by its permissions, or (for root, whom permissions do not stop) by the file system's
// immutable flag. ok() is false where neither works; such a test skips.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(std::filesystem::path folder);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path folder_;
  bool ok_ = false;
  bool immutable_ = false;
};

class TestApp {
 public:
  explicit TestApp(Engine::AppOptions options = {});
  ~TestApp();
  Engine::App* operator->() { return app_.get(); }
  Engine::App& operator*() { return *app_; }
  Engine::App& app() { return *app_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  // Registers an empty scene with that name and loads it alone.
  Engine::Scene& LoadEmptyScene(const std::string& name = "Test");
  // Ends the app and starts a new one on the same data folder, as a player who quits and
  // starts the game again: whatever the app held is gone, what it stored is read afresh.
  void Restart();

 private:
  TempDir dir_;
  Engine::AppOptions options_;
  std::unique_ptr<Engine::App> app_;
};

// The repository's root (for fixtures under tests/ and the real assets/).
std::filesystem::path SourceDir();

// The first T in any loaded scene, inactive objects included; nullptr when there is none.
template <class T>
T* FindInScenes(Engine::App& app) {
  for (int i = 0; i < app.scenes().sceneCount(); ++i)
    for (Engine::GameObject* root : app.scenes().GetSceneAt(i)->GetRootObjects())
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

// The first active T in the loaded scene of that name; nullptr when there is none.
template <class T>
T* FindInScene(Engine::App& app, const std::string& sceneName) {
  Engine::Scene* scene = app.scenes().GetSceneByName(sceneName);
  if (!scene) return nullptr;
  for (Engine::GameObject* root : scene->GetRootObjects())
    if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace Testing
