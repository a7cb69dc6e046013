#pragma once
// Opening and closing windows: a short scale animation under the input blocker with the
// window's open or close sound, and the
// loading of a window asset by name.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/GameObject.h"
#include "orin/files/WeakCachedResource.h"
#include "orin/ui/TopModal.h"

namespace Orin {

class UIUtil {
 public:
  // Scales the window from 0.8 to 1 in 0.1 s of game time (cubic ease-out), clicks held
  // back meanwhile. A window deactivated or destroyed while animating ends it early.
  static Engine::Task<> OpenWindow(Engine::Ref<Engine::GameObject> window);
  // Scales it from 1 to 0 the same way. Destroys nothing: the caller does that afterwards.
  static Engine::Task<> CloseWindow(Engine::Ref<Engine::GameObject> window);

  // Loads the window asset of that name (one shared copy while anything uses it), builds it
  // at the top of the active scene and hands back its component T. Clicks are held back
  // meanwhile. A missing asset, or one without a T at its root, fails the task.
  template <class T>
  static Engine::Task<Engine::Ref<T>> InstantiateWindow(std::string name) {
    TopModal::Handler hold = TopModal::Hold();
    std::shared_ptr<Engine::Template> asset = co_await Files::WeakCachedResource<Engine::Template>::LoadAsync(name);
    if (!asset) throw std::runtime_error("window " + name + " is missing");
    Engine::GameObject* root = asset->Instantiate(nullptr);
    if (!root) throw std::runtime_error("window " + name + " could not be built");
    T* component = root->GetComponent<T>();
    if (!component) {
      Engine::Object::Destroy(root);
      throw std::runtime_error("window " + name + " has no controller at its root");
    }
    co_return Engine::Ref<T>(component);
  }

 private:
  static Engine::Task<> Animate(Engine::Ref<Engine::GameObject> window, Engine::Vector3 from, Engine::Vector3 to);
};

}  // namespace Orin
