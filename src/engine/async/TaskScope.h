#pragma once
// The tasks an owner (a component, a game object, a scene) has started. When the owner goes,
// CancelAll takes back every bound task that is still waiting: its frames are destroyed at
// their suspension points, children first, so their destructors run and release what they
// hold (an input blocker, a subscription, any RAII handle), and it never resumes. Whoever
// awaits such a task gets TaskCancelled. A bound task that is running at that moment, or is
// out on a worker, is asked to stop instead: TaskCancelled is thrown at its next wait on the
// main thread.
//
//   StartTask(Blink()).Forget();           // in a component: ends with the component
//   co_await StartTask(FadeOut());         // or await it like any task
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/Task.h"

namespace Engine {

namespace detail {
struct ScopeState {
  std::mutex mutex;
  std::vector<PromiseBase*> tasks;
  // The task CancelAll is destroying, already off the list: its frame need not look for itself
  // there (which made cancelling N tasks take N² steps).
  PromiseBase* cancelling = nullptr;
};
}  // namespace detail

class TaskScope {
 public:
  TaskScope() = default;
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  ~TaskScope() { CancelAll(); }

  // Binds a started task to this scope and hands it back (await it, keep it or Forget it).
  template <class T>
  Task<T> Bind(Task<T> task) {
    if (task.h_ && !task.h_.promise().done() && !task.h_.promise().scope) Add(&task.h_.promise());
    return task;
  }

  // Cancels every bound task that has not finished.
  void CancelAll();
  // Bound tasks that have not ended yet.
  std::size_t size() const;

 private:
  void Add(detail::PromiseBase* p);
  std::shared_ptr<detail::ScopeState> state_;
};

}  // namespace Engine
