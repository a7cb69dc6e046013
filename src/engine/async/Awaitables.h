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
bool OnMainThread();
void PostToWorkers(std::coroutine_handle<> h, bool* cancelled);

struct SchedulerAwaiter {
  Scheduler::Waiter waiter;
  Phase phase;
  bool cancelled = false;

  bool await_ready() const noexcept { return CurrentScheduler().shuttingDown(); }
  void await_suspend(std::coroutine_handle<> h) {
    waiter.handle = h;
    waiter.cancelled = &cancelled;
    CurrentScheduler().Enqueue(phase, waiter);
  }
  void await_resume() const {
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
  bool await_ready();
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const;

 private:
  std::function<bool()> condition_;
  std::function<bool()> check_;
  std::exception_ptr error_;
  Phase phase_;
  bool cancelled_ = false;
};

class WaitWhile : public WaitUntil {
 public:
  explicit WaitWhile(std::function<bool()> condition, Phase phase = Phase::Update)
      : WaitUntil([c = std::move(condition)] { return !c(); }, phase) {}
};

// Resumes on a worker thread of the app's pool.
struct SwitchToThreadPool {
  bool cancelled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::PostToWorkers(h, &cancelled); }
  void await_resume() const {
    if (cancelled) throw OperationCanceledException();
  }
};

// Resumes on the main thread at the next run of the phase.
struct SwitchToMainThread {
  Phase phase = Phase::Update;
  bool cancelled = false;
  explicit SwitchToMainThread(Phase p = Phase::Update) : phase(p) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::CurrentScheduler().Post(phase, h, &cancelled); }
  void await_resume() const {
    if (cancelled) throw OperationCanceledException();
  }
};

}  // namespace Engine
