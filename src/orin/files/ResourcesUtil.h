#pragma once
// Asynchronous loads of built-in resources that show on the loading bar.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/async/Task.h"
#include "orin/files/LoadingProgress.h"

namespace Orin::Files {

class ResourcesUtil {
 public:
  // The resource, or none when it is missing or not a T.
  template <class T>
  static Engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    auto request = Engine::Resources::LoadAsync<T>(path);
    LoadingProgress::Instance().Add(request);
    co_await *request;
    co_return request->asset;
  }
};

}  // namespace Orin::Files
