#include "engine/async/WorkerPool.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"

namespace Engine {

WorkerPool::WorkerPool(int maxThreads) : maxThreads_(maxThreads < 0 ? 1 : maxThreads) {
#ifdef __EMSCRIPTEN__
  maxThreads_ = 0;  // the browser build has one thread, whatever was asked: jobs wait for RunQueued
#endif
}

int WorkerPool::DefaultThreads() {
#ifdef __EMSCRIPTEN__
  return 0;  // one thread: jobs run on the main loop between frames
#endif
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 1, 4);
}

int WorkerPool::threadCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(threads_.size());
}

WorkerPool::~WorkerPool() { Stop(); }

bool WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
    // A thread more only when every started one is busy with earlier jobs.
    if (maxThreads_ > 0 && static_cast<int>(jobs_.size()) > idle_ && static_cast<int>(threads_.size()) < maxThreads_)
      threads_.emplace_back([this] { Loop(); });
  }
  cv_.notify_one();
  return true;
}

int WorkerPool::RunQueued(double budgetSeconds) {
  if (!runsOnCaller()) return 0;
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(budgetSeconds));
  int ran = 0;
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty() || (ran > 0 && clock::now() >= end)) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
    }
    RunJob(job);
    ++ran;
  }
  return ran;
}

void WorkerPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty() && (jobs_.empty() || !runsOnCaller())) return;
    stopping_ = true;
  }
  // Without threads, what is queued runs here, as the threads would have run it.
  while (runsOnCaller() && RunQueued(0) > 0) {
  }
  cv_.notify_all();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

int WorkerPool::busyCount() const {
  std::lock_guard lock(mutex_);
  // Counts queued jobs too: 2 running and 3 waiting give 5.
  return busy_ + static_cast<int>(jobs_.size());
}

void WorkerPool::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopping and drained
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
    }
    RunJob(job);
  }
}

void WorkerPool::RunJob(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  std::lock_guard lock(mutex_);
  --busy_;
}

}  // namespace Engine
