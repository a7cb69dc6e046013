#pragma once
// A small pool of worker threads for the few jobs that leave the main thread (serialising a
// save, decrypting a bundle, decoding audio). Threads start when work first needs them, up to
// the given number, and then stay until Stop.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
 public:
  explicit WorkerPool(int maxThreads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; false once the pool has stopped.
  bool Post(std::function<void()> job);
  // Runs what is queued, then joins the threads.
  void Stop();
  int busyCount() const;
  // Threads started so far.
  int threadCount() const;
  // The default size: half the cores, at least one and at most four.
  static int DefaultThreads();

 private:
  void Loop();
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int busy_ = 0;
  int idle_ = 0;  // threads waiting for a job
  int maxThreads_ = 1;
  bool stopping_ = false;
};

}  // namespace Engine
