#pragma once
// A small pool of worker threads for the few jobs that leave the main thread (serialising a
// save, decrypting a bundle, decoding audio). Threads start when work first needs them, up to
// the given number, and then stay until Stop. A pool of no threads (the browser's, which has
// one thread) keeps its jobs until the frame loop runs them between frames (RunQueued).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
 public:
  // maxThreads 0: no threads, the jobs wait for RunQueued.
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
  // True when the jobs run on the thread that calls RunQueued.
  bool runsOnCaller() const { return maxThreads_ == 0; }
  // Without threads: runs queued jobs on this thread, at least one and then more while the
  // budget lasts; returns how many ran. With threads it runs nothing.
  int RunQueued(double budgetSeconds);
  // The default size: half the cores, at least one and at most four; none in the browser.
  static int DefaultThreads();

 private:
  void Loop();
  // Runs a job taken off the queue (counted busy), logs what it throws, and counts it done.
  void RunJob(const std::function<void()>& job);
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
