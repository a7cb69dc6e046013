#include "engine/async/Scheduler.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Time.h"

namespace Engine {

namespace {
Scheduler* current = nullptr;
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock), mainThread_(std::this_thread::get_id()) {
  // The first live instance takes the slot; one made while it exists leaves it alone, and the
  // destructor clears the slot only for its holder.
  if (!current) current = this;
}

Scheduler::~Scheduler() {
  CancelAll();
  if (current == this) current = nullptr;
}

Scheduler* Scheduler::Current() { return current; }

void Scheduler::Remove(std::coroutine_handle<> handle) {
  auto matches = [&](const Waiter& w) { return w.handle == handle; };
  // A handle waits in one place at a time. Looked for from the back: tasks cancelled together
  // go newest first, so cancelling N of them stays linear in N.
  for (auto& q : queues_) {
    auto at = std::find_if(q.rbegin(), q.rend(), matches);
    if (at != q.rend()) {
      q.erase(std::next(at).base());
      return;
    }
  }
  // The phase that runs now has taken its queue; blank the entry so it is skipped.
  for (auto& w : running_)
    if (matches(w)) w.handle = {};
  std::lock_guard lock(postedMutex_);
  std::erase_if(posted_, [&](const auto& entry) { return matches(entry.second); });
}

void Scheduler::Enqueue(Phase phase, const Waiter& waiter) { queues_[static_cast<int>(phase)].push_back(waiter); }

void Scheduler::Post(Phase phase, std::coroutine_handle<> handle, bool* cancelled) {
  {
    std::lock_guard lock(postedMutex_);
    Waiter w;
    w.handle = handle;
    w.cancelled = cancelled;
    posted_.emplace_back(phase, w);
  }
  postedCv_.notify_all();
  if (auto* wake = wake_.load()) wake();
}

double Scheduler::SecondsUntilDue(double pollSeconds) {
  if (HasPosted()) return 0;
  double best = 1e9;
  const double scale = clock_.timeScale();
  for (const auto& queue : queues_)
    for (const Waiter& w : queue) {
      switch (w.kind) {
        case Kind::NextRun:
        case Kind::Frames: return 0;
        case Kind::Until: best = std::min(best, pollSeconds); break;
        case Kind::GameTime:
          if (scale > 0)
            best = std::min({best, pollSeconds, static_cast<double>(w.target - clock_.gameMicros()) / 1e6 / scale});
          break;
        case Kind::RealTime: best = std::min(best, static_cast<double>(w.target - clock_.realMicros()) / 1e6); break;
      }
    }
  return std::max(0.0, best);
}

bool Scheduler::HasPosted() {
  std::lock_guard lock(postedMutex_);
  return !posted_.empty();
}

bool Scheduler::WaitForPosted(std::uint32_t timeoutMs) {
  std::unique_lock lock(postedMutex_);
  // The predicate absorbs spurious wakeups and returns at once when work is already there; the
  // entries stay in posted_ for DrainPosted.
  return postedCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !posted_.empty(); });
}

void Scheduler::DrainPosted() {
  std::vector<std::pair<Phase, Waiter>> posted;
  {
    std::lock_guard lock(postedMutex_);
    if (posted_.empty()) return;
    posted.swap(posted_);
  }
  for (auto& [phase, w] : posted) queues_[static_cast<int>(phase)].push_back(w);
}

bool Scheduler::Ready(const Waiter& w) const {
  switch (w.kind) {
    case Kind::NextRun: return true;
    case Kind::Frames: return clock_.frameCount() >= static_cast<std::uint64_t>(w.target);
    // The frame test holds even a zero-length wait until a later frame: one begun in frame 10 is
    // ready in frame 11 at the earliest.
    case Kind::GameTime: return clock_.frameCount() > w.fromFrame && clock_.gameMicros() >= w.target;
    case Kind::RealTime: return clock_.frameCount() > w.fromFrame && clock_.realMicros() >= w.target;
    case Kind::Until:
      try {
        return (*w.until)();
      } catch (...) {
        return true;  // the awaiter keeps the error and rethrows it; see WaitUntil
      }
  }
  return true;
}

void Scheduler::RunPhase(Phase phase) {
  DrainPosted();
  auto& queue = queues_[static_cast<int>(phase)];
  if (queue.empty()) return;
  // Whatever is queued while this runs waits for the next run of the phase. The entries
  // stay in running_ while they run, so that a cancellation can blank one not yet reached.
  running_.clear();
  running_.swap(queue);
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Waiter w = running_[i];
    if (!w.handle) continue;
    if (Ready(w)) w.handle.resume();
    else queue.push_back(w);
  }
  running_.clear();
}

void Scheduler::AddExternal(ExternalWait* w) {
  std::lock_guard lock(externalMutex_);
  external_.insert(w);
}

void Scheduler::RemoveExternal(ExternalWait* w) {
  std::lock_guard lock(externalMutex_);
  external_.erase(w);
}

std::size_t Scheduler::waitingCount() const {
  std::size_t n;
  {
    std::lock_guard lock(externalMutex_);
    n = external_.size();
  }
  for (auto& q : queues_) n += q.size();
  return n;
}

void Scheduler::CancelAll() {
  // Set before the first resume, so a woken coroutine already sees shuttingDown() as true.
  shuttingDown_ = true;
  // A cancelled coroutine may catch and wait again; its new waits end at once, so this ends.
  for (int round = 0; round < 1000; ++round) {
    DrainPosted();
    std::vector<Waiter> all;
    for (auto& q : queues_) {
      all.insert(all.end(), q.begin(), q.end());
      q.clear();
    }
    std::vector<ExternalWait*> external;
    {
      std::lock_guard lock(externalMutex_);
      // Copied here and called after the lock is released: the mutex is not recursive, so a
      // CancelWait that led back to AddExternal or RemoveExternal would deadlock.
      external.assign(external_.begin(), external_.end());
      external_.clear();
    }
    if (all.empty() && external.empty()) return;
    for (auto& w : all) {
      if (w.cancelled) *w.cancelled = true;
      w.handle.resume();
    }
    for (auto* e : external) e->CancelWait();
  }
}

}  // namespace Engine
