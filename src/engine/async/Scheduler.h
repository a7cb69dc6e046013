#pragma once
// Keeps the coroutines that wait for a phase of the frame loop and resumes them there.
#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/async/Phase.h"

namespace Engine {

class Clock;
class WorkerPool;

// Something that suspended a coroutine outside the scheduler's queues (a completion source,
// an operation) and can be told to give it back, cancelled, at shutdown.
class ExternalWait {
 public:
  virtual void CancelWait() = 0;

 protected:
  ExternalWait() = default;
  ~ExternalWait() = default;
};

class Scheduler {
 public:
  enum class Kind : std::uint8_t { NextRun, Frames, GameTime, RealTime, Until };

  struct Waiter {
    std::coroutine_handle<> handle;
    bool* cancelled = nullptr;  // set before resuming at shutdown
    Kind kind = Kind::NextRun;
    std::int64_t target = 0;    // microseconds on the clock, or a frame number
    std::uint64_t fromFrame = 0;
    const std::function<bool()>* until = nullptr;
  };

  // The app's scheduler; made on the main thread, which it remembers.
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the running app, or null.
  static Scheduler* Current();
  const Clock& clock() const { return clock_; }
  // The pool SwitchToThreadPool hands work to (the app sets it).
  WorkerPool* workers() const { return workers_; }
  void SetWorkers(WorkerPool* pool) { workers_ = pool; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  void Enqueue(Phase phase, const Waiter& waiter);
  // From any thread: resume on the main thread at the next run of the phase.
  void Post(Phase phase, std::coroutine_handle<> handle, bool* cancelled);
  void RunPhase(Phase phase);
  // Forgets a coroutine that waits in a queue (its frame is being destroyed). Main thread.
  void Remove(std::coroutine_handle<> handle);

  void AddExternal(ExternalWait* w);
  void RemoveExternal(ExternalWait* w);

  // Resumes every waiting coroutine with its cancelled flag set, until none is left.
  void CancelAll();
  bool shuttingDown() const { return shuttingDown_; }

  std::size_t waitingCount() const;
  // Blocks until another thread posts work for the main thread (or the timeout passes).
  bool WaitForPosted(std::uint32_t timeoutMs);
  bool HasPosted();
  // Called from the posting thread after each Post, so a main thread that sleeps until its
  // next due time hears of the work at once. Null: nobody sleeps.
  void SetWakeHandler(void (*wake)()) { wake_.store(wake); }

  // Real seconds until the earliest waiter is due: 0 when one waits for the next frame or
  // posted work is there, at most `pollSeconds` while one waits on a condition (conditions are
  // looked at whenever a frame runs) or on the game clock (which moves by frames, each at most
  // the clock's maximum delta), and a large number when nobody waits.
  double SecondsUntilDue(double pollSeconds);

 private:
  void DrainPosted();
  bool Ready(const Waiter& w) const;

  const Clock& clock_;
  std::thread::id mainThread_;
  WorkerPool* workers_ = nullptr;
  std::vector<Waiter> queues_[kPhaseCount];
  std::vector<Waiter> running_;
  std::mutex postedMutex_;
  std::condition_variable postedCv_;
  std::vector<std::pair<Phase, Waiter>> posted_;
  mutable std::mutex externalMutex_;  // completion sources may be awaited from a worker too
  std::unordered_set<ExternalWait*> external_;
  bool shuttingDown_ = false;
  std::atomic<void (*)()> wake_{nullptr};
};

}  // namespace Engine
