/*
 * Builds the awaiters that park a coroutine in the scheduler until a frame, clock time or
 * condition is reached. Frame and clock waits read the current scheduler's clock when created, so
 * a delay counts from that call, but they are queued only when awaited. A condition wait queues
 * itself on suspension and is polled by the scheduler.
 */
#include "engine/async/Awaitables.h"

#include <stdexcept>

#include "engine/async/WorkerPool.h"
#include "engine/base/Time.h"

namespace Engine {
namespace detail {

Scheduler& CurrentScheduler() {
  Scheduler* s = Scheduler::Current();
  if (!s) throw std::logic_error("no app is running");
  return *s;
}

void PostToWorkers(std::coroutine_handle<> h, bool* cancelled) {
  Scheduler& scheduler = CurrentScheduler();
  WorkerPool* pool = scheduler.workers();
  if (!pool || !pool->Post([h]() mutable { h.resume(); })) {
    // The pool has stopped: give the coroutine back to the main thread, cancelled.
    *cancelled = true;
    // The flag is set before this call because, once posted, the coroutine may resume on the main
    // thread and read it.
    scheduler.Post(Phase::Update, h, cancelled);
  }
}

}  // namespace detail

namespace {
detail::SchedulerAwaiter Make(Scheduler::Kind kind, std::int64_t target, Phase phase) {
  detail::SchedulerAwaiter a{};
  a.waiter.kind = kind;
  a.waiter.target = target;
  // Clock waits become ready only when the frame count exceeds this value, so a zero delay still
  // skips the current frame.
  a.waiter.fromFrame = detail::CurrentScheduler().clock().frameCount();
  a.phase = phase;
  return a;
}
}  // namespace

detail::SchedulerAwaiter Yield(Phase phase) { return Make(Scheduler::Kind::NextRun, 0, phase); }

detail::SchedulerAwaiter NextFrame(Phase phase) { return DelayFrame(1, phase); }

detail::SchedulerAwaiter DelayFrame(int frames, Phase phase) {
  if (frames < 1) frames = 1;
  auto now = static_cast<std::int64_t>(detail::CurrentScheduler().clock().frameCount());
  // In frame 10, a request for 0 frames is raised to 1 and gives target 11.
  return Make(Scheduler::Kind::Frames, now + frames, phase);
}

detail::SchedulerAwaiter Delay(int milliseconds, DelayType type, Phase phase) {
  if (milliseconds < 0) milliseconds = 0;
  const Clock& clock = detail::CurrentScheduler().clock();
  // Widened before multiplying: 3,000,000 ms is 3,000,000,000 us, too large for a 32-bit int.
  std::int64_t us = static_cast<std::int64_t>(milliseconds) * 1000;
  if (type == DelayType::Realtime) return Make(Scheduler::Kind::RealTime, clock.realMicros() + us, phase);
  return Make(Scheduler::Kind::GameTime, clock.gameMicros() + us, phase);
}

detail::SchedulerAwaiter DelaySeconds(float seconds, DelayType type, Phase phase) {
  return Delay(static_cast<int>(seconds * 1000.0f), type, phase);
}

WaitUntil::WaitUntil(std::function<bool()> condition, Phase phase) : condition_(std::move(condition)), phase_(phase) {}

bool WaitUntil::await_ready() { return detail::CurrentScheduler().shuttingDown(); }

WaitUntil::~WaitUntil() {
  if (queued_) detail::RemoveFromScheduler(handle_);
}

void WaitUntil::Suspend(std::coroutine_handle<> h) {
  handle_ = h;
  // Returning true on an exception ends the polling and resumes the coroutine, where await_resume
  // rethrows the stored error.
  check_ = [this] {
    try {
      return condition_();
    } catch (...) {
      error_ = std::current_exception();
      return true;
    }
  };
  Scheduler::Waiter w;
  w.handle = h;
  w.cancelled = &cancelled_;
  w.kind = Scheduler::Kind::Until;
  // The scheduler keeps a pointer to check_, so this object must stay in place while queued.
  w.until = &check_;
  detail::CurrentScheduler().Enqueue(phase_, w);
  queued_ = true;
}

void WaitUntil::await_resume() {
  queued_ = false;
  if (promise_) {
    promise_->suspended = false;
    detail::ResumedOnMainThread(promise_);
  }
  if (error_) std::rethrow_exception(error_);
  if (cancelled_ || detail::CurrentScheduler().shuttingDown()) throw OperationCanceledException();
}

}  // namespace Engine
