#pragma once
// A task that somebody else finishes. The first result, exception or cancellation wins;
// later attempts are ignored and return false. Copies share one state.
//
//   Engine::CompletionSource<int> source;
//   Engine::Task<int> t = source.Task();   // await it anywhere, as often as you like
//   source.TrySetResult(3);                // from the main thread: resumes the awaiters now
//
// Awaiters always go on on the main thread. Completed on the main thread, a plain await
// resumes at once, inside the completing call; completed on a worker, it resumes at the next
// Update. An await that names a phase (`co_await source.On(Phase::LateUpdate)`) resumes at
// the next run of that phase, from whichever thread the source was completed.
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/Phase.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

namespace Engine {

namespace detail {
Scheduler* TryCurrentScheduler();

struct CompletionWait : ExternalWait {
  std::coroutine_handle<> handle;
  Scheduler* scheduler = nullptr;
  std::optional<Phase> phase;  // none: at once when completed on the main thread
  PromiseBase* promise = nullptr;
  bool cancelled = false;  // set by the scheduler at shutdown
  bool posted = false;     // handed to the scheduler to resume

 protected:
  ~CompletionWait() = default;
};

struct CompletionStateBase {
  std::mutex mutex;
  bool done = false;
  std::exception_ptr exception;
  std::vector<CompletionWait*> waiters;
  std::vector<CompletionWait*> resuming;  // to resume on this thread, one by one

  // Under the lock, once done: hands each waiter to the scheduler or to the resuming list.
  void Finish() {
    for (CompletionWait* w : waiters) {
      if (w->scheduler && (w->phase || !w->scheduler->IsMainThread())) {
        w->posted = true;
        w->scheduler->RemoveExternal(w);  // a plain scheduler wait from here on
        w->scheduler->Post(w->phase.value_or(Phase::Update), w->handle, &w->cancelled);
      } else {
        resuming.push_back(w);
      }
    }
    waiters.clear();
  }
  // Outside the lock: a resumed awaiter may destroy another one, which then leaves the list.
  void ResumeWaiting() {
    for (;;) {
      std::coroutine_handle<> h;
      {
        std::lock_guard lock(mutex);
        if (resuming.empty()) return;
        h = resuming.front()->handle;
        resuming.erase(resuming.begin());
      }
      h.resume();
    }
  }
};

template <class T>
struct CompletionState : CompletionStateBase {
  std::optional<T> value;
};
template <>
struct CompletionState<void> : CompletionStateBase {};

template <class T>
struct CompletionAwaiter final : CompletionWait {
  CompletionAwaiter(std::shared_ptr<CompletionState<T>> s, std::optional<Phase> p) : state(std::move(s)) { phase = p; }
  CompletionAwaiter(const CompletionAwaiter&) = delete;
  std::shared_ptr<CompletionState<T>> state;

  // Destroyed while waiting (a cancelled task): take the wait back from wherever it is.
  ~CompletionAwaiter() {
    if (!handle) return;
    {
      std::lock_guard lock(state->mutex);
      std::erase(state->waiters, this);
      std::erase(state->resuming, this);
      if (posted && scheduler) scheduler->Remove(handle);
    }
    if (scheduler) scheduler->RemoveExternal(this);
  }

  bool await_ready() {
    std::lock_guard lock(state->mutex);
    return state->done;
  }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    promise = PromiseOf(h);
    if (promise) ThrowIfCancelRequested(promise);
    std::lock_guard lock(state->mutex);
    if (state->done) return false;
    handle = h;
    state->waiters.push_back(this);
    scheduler = TryCurrentScheduler();
    if (scheduler) scheduler->AddExternal(this);
    if (promise && (!scheduler || scheduler->IsMainThread())) promise->suspended = true;
    return true;
  }
  void CancelWait() override {
    {
      std::lock_guard lock(state->mutex);
      std::erase(state->waiters, this);
      std::erase(state->resuming, this);
    }
    scheduler = nullptr;
    cancelled = true;
    handle.resume();
  }
  auto await_resume() {
    if (handle) {
      if (scheduler) scheduler->RemoveExternal(this);
      handle = {};
      if (promise) {
        promise->suspended = false;
        ResumedOnMainThread(promise);
      }
    }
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
    {
      std::lock_guard lock(state_->mutex);
      if (state_->done) return false;
      state_->done = true;
      state_->value.emplace(std::move(value));
      state_->Finish();
    }
    state_->ResumeWaiting();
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

  // A new task that finishes with this source (in the phase, when one is named).
  Engine::Task<T> Task(std::optional<Phase> phase = std::nullopt) const { return Await(state_, phase); }

  auto operator co_await() const { return detail::CompletionAwaiter<T>(state_, std::nullopt); }
  // Awaits the source and goes on at the next run of the phase.
  detail::CompletionAwaiter<T> On(Phase phase) const { return detail::CompletionAwaiter<T>(state_, phase); }

 private:
  static Engine::Task<T> Await(std::shared_ptr<detail::CompletionState<T>> state, std::optional<Phase> phase) {
    if constexpr (std::is_void_v<T>) co_await detail::CompletionAwaiter<T>(state, phase);
    else co_return co_await detail::CompletionAwaiter<T>(state, phase);
  }

  bool Complete(std::exception_ptr e) {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->done) return false;
      state_->done = true;
      state_->exception = std::move(e);
      state_->Finish();
    }
    state_->ResumeWaiting();
    return true;
  }

  std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace Engine
