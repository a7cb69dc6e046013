#pragma once
// A small pool of worker threads for the few jobs that leave the main thread (serialising a
// save, decrypting a bundle, decoding audio).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; false once the pool has stopped.
  bool Post(std::function<void()> job);
  // Runs what is queued, then joins the threads.
  void Stop();
  int busyCount() const;

 private:
  void Loop();
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int busy_ = 0;
  bool stopping_ = false;
};

}  // namespace Engine
