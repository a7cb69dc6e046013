#pragma once
// Shares one loaded copy of a built-in resource among everybody who uses it, without keeping
// it alive: the cache holds weak references, so once the last user lets go and the resources
// release it, the next request loads it afresh.
//
//   auto dialog = co_await Orin::Files::WeakCachedResource<Engine::Template>::LoadAsync("YesNoDialog");
//   auto mixer = Orin::Files::WeakCachedResource<MixerSettings>::Load("MixerManager");
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/async/Task.h"
#include "engine/core/AppServices.h"
#include "orin/files/ResourcesUtil.h"

namespace Orin::Files {

template <class T>
class WeakCachedResource {
 public:
  // Synchronous; none when the resource is missing or of another type.
  static std::shared_ptr<T> Load(const std::string& path) {
    if (auto live = Live(path)) return live;
    auto asset = Engine::Resources::Load<T>(path);
    Cache()[path] = asset;
    return asset;
  }

  // At once when a live copy is cached; otherwise through ResourcesUtil, so the load counts
  // in LoadingProgress.
  static Engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    if (auto live = Live(path)) co_return live;
    auto asset = co_await ResourcesUtil::LoadAsync<T>(path);
    Cache()[path] = asset;
    co_return asset;
  }

 private:
  static std::shared_ptr<T> Live(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    return it == cache.end() ? nullptr : it->second.lock();
  }
  // One cache per type and app.
  struct Entries {
    std::unordered_map<std::string, std::weak_ptr<T>> byPath;
  };
  static std::unordered_map<std::string, std::weak_ptr<T>>& Cache() {
    return Engine::AppServices::OfCurrentApp().Get<Entries>().byPath;
  }
};

}  // namespace Orin::Files
