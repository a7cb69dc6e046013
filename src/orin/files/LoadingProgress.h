#pragma once
// One figure for everything that is loading, for the loading bar. Loads join the current
// batch; a batch ends when all its loads have finished, and the next load starts a new one.
//
// Built-in resource requests report their progress as it is. Every other load (scenes,
// bundles, assets from bundles) reports at most 0.9 until it is done, so its progress is
// divided by 0.9 -- and a finished one counts 1/0.9, deliberately unclamped.
//
// Loads are watched, not kept: a finished request still holds its asset, and the bar must
// not keep a released asset alive. A load that its owner has let go of counts as finished
// (whatever drives a load holds it until it is done).
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/async/AsyncOperation.h"

namespace Orin::Files {

class LoadingProgress {
 public:
  // The running app's; it ends with the app.
  static LoadingProgress& Instance();

  template <class T>
  void Add(std::shared_ptr<Engine::ResourceRequest<T>> request) {
    AddOperation(std::move(request), true);
  }
  void Add(std::shared_ptr<Engine::AsyncOperation> operation) { AddOperation(std::move(operation), false); }

  float GetProgress();
  std::size_t operationCount() const { return operations_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Engine::AsyncOperation> operation;
    bool resourceRequest;
    bool Done() const;
    float Progress() const;
  };
  void AddOperation(std::shared_ptr<Engine::AsyncOperation> operation, bool resourceRequest);
  bool AllDone() const;

  std::vector<Entry> operations_;
};

}  // namespace Orin::Files
