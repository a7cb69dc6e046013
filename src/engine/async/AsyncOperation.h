#pragma once
// A running load (scene, resource, bundle): isDone, progress, and awaitable. Awaiting a
// failed operation throws its error.
#include <exception>
#include <memory>

#include "engine/async/CompletionSource.h"

namespace Engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  std::exception_ptr error() const { return error_; }
  int priority = 0;

  Engine::Task<> Task() const { return completion_.Task(); }
  auto operator co_await() const { return completion_.operator co_await(); }

  // For the loaders that drive the operation.
  void SetProgress(float p) { progress_ = p; }
  void Finish(std::exception_ptr error = nullptr) {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    error_ = error;
    if (error) completion_.TrySetException(error);
    else completion_.TrySetResult();
  }

 private:
  CompletionSource<> completion_;
  std::exception_ptr error_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace Engine
