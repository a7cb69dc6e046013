#pragma once
// A task that somebody else finishes. The first result, exception or cancellation wins;
// later attempts are ignored and return false. Copies share one state.
//
//   Engine::CompletionSource<int> source;
//   Engine::Task<int> t = source.Task();   // await it anywhere, as often as you like
//   source.TrySetResult(3);                // resumes the awaiters now, on this thread
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

namespace Engine {

namespace detail {
Scheduler* TryCurrentScheduler();

struct CompletionStateBase {
  std::mutex mutex;
  bool done = false;
  std::exception_ptr exception;
  std::vector<std::coroutine_handle<>> waiters;

  // Takes the waiters once the state is done; the caller resumes them outside the lock.
  std::vector<std::coroutine_handle<>> Finish() {
    std::vector<std::coroutine_handle<>> w;
    w.swap(waiters);
    return w;
  }
};

template <class T>
struct CompletionState : CompletionStateBase {
  std::optional<T> value;
};
template <>
struct CompletionState<void> : CompletionStateBase {};

template <class T>
struct CompletionAwaiter final : ExternalWait {
  explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> s) : state(std::move(s)) {}
  std::shared_ptr<CompletionState<T>> state;
  std::coroutine_handle<> handle;
  Scheduler* scheduler = nullptr;
  bool cancelled = false;

  bool await_ready() {
    std::lock_guard lock(state->mutex);
    return state->done;
  }
  bool await_suspend(std::coroutine_handle<> h) {
    std::lock_guard lock(state->mutex);
    if (state->done) return false;
    handle = h;
    state->waiters.push_back(h);
    scheduler = TryCurrentScheduler();
    if (scheduler) scheduler->AddExternal(this);
    return true;
  }
  void CancelWait() override {
    {
      std::lock_guard lock(state->mutex);
      std::erase(state->waiters, handle);
    }
    scheduler = nullptr;
    cancelled = true;
    handle.resume();
  }
  auto await_resume() {
    if (scheduler) scheduler->RemoveExternal(this);
    if (cancelled) throw OperationCanceledException();
    if (state->exception) std::rethrow_exception(state->exception);
    if constexpr (!std::is_void_v<T>) return *state->value;
  }
};
}  // namespace detail

template <class T = void>
class CompletionSource {
 public:
  CompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {}

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    std::vector<std::coroutine_handle<>> waiters;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->done) return false;
      state_->done = true;
      state_->value.emplace(std::move(value));
      waiters = state_->Finish();
    }
    for (auto h : waiters) h.resume();
    return true;
  }

  bool TrySetResult()
    requires std::is_void_v<T>
  {
    return Complete(nullptr);
  }

  bool TrySetException(std::exception_ptr e) { return Complete(std::move(e)); }
  bool TrySetCanceled() { return Complete(std::make_exception_ptr(OperationCanceledException())); }

  bool IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }

  // A new task that finishes with this source.
  Engine::Task<T> Task() const { return Await(state_); }

  auto operator co_await() const { return detail::CompletionAwaiter<T>(state_); }

 private:
  static Engine::Task<T> Await(std::shared_ptr<detail::CompletionState<T>> state) {
    if constexpr (std::is_void_v<T>) co_await detail::CompletionAwaiter<T>(state);
    else co_return co_await detail::CompletionAwaiter<T>(state);
  }

  bool Complete(std::exception_ptr e) {
    std::vector<std::coroutine_handle<>> waiters;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->done) return false;
      state_->done = true;
      state_->exception = std::move(e);
      waiters = state_->Finish();
    }
    for (auto h : waiters) h.resume();
    return true;
  }

  std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace Engine
