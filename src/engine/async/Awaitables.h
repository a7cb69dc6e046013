#pragma once
// What a coroutine can wait for: a phase of the frame loop, frames, a delay on either clock,
// a condition, or a hop to the worker pool and back.
//
//   co_await Engine::Yield(Engine::Phase::LateUpdate);   // the next LateUpdate
//   co_await Engine::Delay(250);                         // 250 ms of game time, resumes in Update
//   co_await Engine::Delay(250, Engine::DelayType::Realtime);
//   co_await Engine::WaitUntil([&] { return ready; });
//   co_await Engine::SwitchToThreadPool();  ...  co_await Engine::SwitchToMainThread();
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/async/Phase.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

namespace Engine {

namespace detail {
Scheduler& CurrentScheduler();
void PostToWorkers(std::coroutine_handle<> h, bool* cancelled);

// A wait in one of the scheduler's queues. Destroying the frame while it waits (a cancelled
// task) takes it out of the queue.
struct SchedulerAwaiter {
  Scheduler::Waiter waiter;
  Phase phase = Phase::Update;
  bool cancelled = false;
  bool queued = false;
  PromiseBase* promise = nullptr;

  SchedulerAwaiter() = default;
  SchedulerAwaiter(const SchedulerAwaiter&) = delete;
  SchedulerAwaiter(SchedulerAwaiter&& o) noexcept : waiter(o.waiter), phase(o.phase) {}
  ~SchedulerAwaiter() {
    if (queued) RemoveFromScheduler(waiter.handle);
  }

  bool await_ready() const noexcept { return CurrentScheduler().shuttingDown(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    promise = PromiseOf(h);
    if (promise) ThrowIfCancelRequested(promise);
    waiter.handle = h;
    waiter.cancelled = &cancelled;
    CurrentScheduler().Enqueue(phase, waiter);
    queued = true;
    if (promise) promise->suspended = true;
  }
  void await_resume() {
    queued = false;
    if (promise) {
      promise->suspended = false;
      ResumedOnMainThread(promise);
    }
    if (cancelled || CurrentScheduler().shuttingDown()) throw OperationCanceledException();
  }
};
}  // namespace detail

// The next run of the phase (this frame's, if it has not run yet).
detail::SchedulerAwaiter Yield(Phase phase = Phase::Update);
// The phase of the next frame, never this one.
detail::SchedulerAwaiter NextFrame(Phase phase = Phase::Update);
// The phase of the frame that comes `frames` frames later (at least one).
detail::SchedulerAwaiter DelayFrame(int frames, Phase phase = Phase::Update);
// Whole milliseconds on the chosen clock; resumes on a later frame even for 0.
detail::SchedulerAwaiter Delay(int milliseconds, DelayType type = DelayType::DeltaTime, Phase phase = Phase::Update);
// Seconds, truncated to whole milliseconds as every delay of the game is.
detail::SchedulerAwaiter DelaySeconds(float seconds, DelayType type = DelayType::DeltaTime, Phase phase = Phase::Update);

// Polls the condition once per run of the phase, starting with the next run.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition, Phase phase = Phase::Update);
  WaitUntil(const WaitUntil&) = delete;
  ~WaitUntil();
  bool await_ready();
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    promise_ = detail::PromiseOf(h);
    if (promise_) detail::ThrowIfCancelRequested(promise_);
    Suspend(h);
    if (promise_) promise_->suspended = true;
  }
  void await_resume();

 private:
  void Suspend(std::coroutine_handle<> h);
  std::function<bool()> condition_;
  std::function<bool()> check_;
  std::exception_ptr error_;
  Phase phase_;
  bool cancelled_ = false;
  bool queued_ = false;
  std::coroutine_handle<> handle_;
  detail::PromiseBase* promise_ = nullptr;
};

class WaitWhile : public WaitUntil {
 public:
  explicit WaitWhile(std::function<bool()> condition, Phase phase = Phase::Update)
      : WaitUntil([c = std::move(condition)] { return !c(); }, phase) {}
};

// Resumes on a worker thread of the app's pool. Until the task is back on the main thread,
// cancelling it only asks it to stop (see TaskScope.h).
struct SwitchToThreadPool {
  bool cancelled = false;
  detail::PromiseBase* promise = nullptr;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    promise = detail::PromiseOf(h);
    if (promise) {
      detail::ThrowIfCancelRequested(promise);
      promise->away.store(true, std::memory_order_release);
    }
    detail::PostToWorkers(h, &cancelled);
  }
  void await_resume() {
    if (promise) detail::ResumedOnMainThread(promise);  // when the pool had stopped
    if (cancelled) throw OperationCanceledException();
  }
};

// Resumes on the main thread at the next run of the phase.
struct SwitchToMainThread {
  Phase phase = Phase::Update;
  bool cancelled = false;
  bool queued = false;
  std::coroutine_handle<> handle;
  detail::PromiseBase* promise = nullptr;
  explicit SwitchToMainThread(Phase p = Phase::Update) : phase(p) {}
  SwitchToMainThread(const SwitchToMainThread&) = delete;
  ~SwitchToMainThread() {
    if (queued) detail::RemoveFromScheduler(handle);
  }
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    promise = detail::PromiseOf(h);
    handle = h;
    // From the main thread the wait can be taken back; from a worker the task stays away
    // until it runs here again.
    const bool main = detail::OnMainThread();
    if (promise && main) detail::ThrowIfCancelRequested(promise);
    if (main) queued = true;
    if (promise && main) promise->suspended = true;
    detail::CurrentScheduler().Post(phase, h, &cancelled);
  }
  void await_resume() {
    queued = false;
    if (promise) {
      promise->suspended = false;
      detail::ResumedOnMainThread(promise);
    }
    if (cancelled) throw OperationCanceledException();
  }
};

}  // namespace Engine
