#pragma once
// Task<T>: an eagerly started coroutine. It runs until its first suspension when called, can
// be awaited by any number of coroutines (each is resumed when it ends, in the order they
// came), passes its exception to whoever awaits it, and frees its frame once it has ended and
// nobody holds or awaits it any more.
//
//   Engine::Task<int> Answer() { co_await Engine::Delay(100); co_return 42; }
//   Engine::Task<> Caller() { int v = co_await Answer(); Engine::Log::Info(std::to_string(v)); }
//   Caller().Forget();   // runs on by itself; an exception goes to the log
//
// Awaiting a named task (`co_await t`) copies its value, as often as you like; awaiting it as
// an rvalue (`co_await std::move(t)`, or a call's result) moves the value out, and any later
// read of that task throws std::logic_error.
//
// A task bound to an owner (TaskScope.h; Component::StartTask and friends) is cancelled with
// it: its frames are destroyed where they wait, and its awaiter gets TaskCancelled.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

// Thrown into coroutines that are still waiting when their app shuts down or their
// source goes away. Never logged by Forget().
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("operation canceled") {}
  explicit OperationCanceledException(const char* what) : std::runtime_error(what) {}
};

// What the awaiter of a task sees when the task was cancelled with its owner. A bound task
// that was not waiting on the main thread at that moment (it was running, or out on a
// worker) sees it too, thrown at its next wait on the main thread.
class TaskCancelled : public OperationCanceledException {
 public:
  TaskCancelled() : OperationCanceledException("task cancelled with its owner") {}
};

class TaskScope;

namespace detail {

void LogUnobserved(std::exception_ptr e);  // Log.cpp-free hook, see Task.cpp

struct PromiseBase;
struct ScopeState;

// One await of a task by a coroutine; lives in the awaiting frame. A task keeps the links of
// all its awaiters in a list, in the order they came; cancellation uses a link to tell its
// awaiter, and the awaiter's destructor to let go of a task that lives on.
struct AwaitLink {
  std::coroutine_handle<> awaiting;
  PromiseBase* parent = nullptr;  // the awaiting task (null when a foreign coroutine awaits)
  PromiseBase* child = nullptr;   // the awaited task; null once it ended or was destroyed
  AwaitLink* next = nullptr;      // in the awaited task's list
  AwaitLink* prev = nullptr;
  bool listed = false;            // still in that list (not yet resumed)
  bool cancelled = false;         // the awaited task was cancelled
  bool queued = false;            // the awaiter sits in the scheduler to be told so
  bool freesChild = false;        // the last awaiter of a task nobody holds frees it
};

// True while cancellation destroys frames on this thread: tasks those frames held go too.
bool CancellingFrames();
// Destroys a task's frames where they wait; false (and a cancellation request instead)
// when some frame is running or out on a worker.
bool CancelChain(PromiseBase* root);
inline void ThrowIfCancelRequested(const PromiseBase* p);
// Called by the engine's awaiters when they resume a task: on the main thread a task is no
// longer away, and a requested cancellation is thrown here.
inline void ResumedOnMainThread(PromiseBase* p);
void RemoveFromScheduler(std::coroutine_handle<> h);
void EnqueueCancelled(AwaitLink* link);
bool OnMainThread();

struct PromiseBase {
  std::atomic<bool> finished{false};
  std::exception_ptr exception;
  bool observed = false;  // somebody has been handed the exception
  bool consumed = false;  // an rvalue await moved the value out

  // Who waits for the task and who holds it decide when its frame goes: when it ends with
  // nobody waiting and no Task holding it; else when the last of them lets go.
  std::mutex awaitMutex;            // guards the list, held and resuming
  AwaitLink* first = nullptr;       // the awaiters, in the order they came
  AwaitLink* last = nullptr;
  bool held = true;                 // a Task object holds the frame
  bool resuming = false;            // the end is resuming the awaiters one by one

  // What cancellation needs to find and take back a waiting chain of tasks. Written on the
  // thread that runs the task; read on the main thread only when the task is not away.
  std::coroutine_handle<> self;
  void* holder = nullptr;              // the Task object holding the handle
  void (*dropHolder)(void*) = nullptr;  // empties that Task and marks it cancelled
  std::atomic<PromiseBase*> child{nullptr};  // the task this one awaits
  bool suspended = false;              // waits where the main thread can take it back
  std::atomic<bool> away{false};       // out on a worker, or resumed there
  std::atomic<bool> cancelRequested{false};
  std::shared_ptr<ScopeState> scope;   // set when the task is bound to an owner

  PromiseBase() = default;
  PromiseBase(const PromiseBase&) = delete;
  ~PromiseBase();

  std::suspend_never initial_suspend() noexcept { return {}; }

  // The one awaiter, when exactly one coroutine awaits the task (a cancelled caller then
  // stops it too); none when nobody or several do.
  AwaitLink* SoleAwaiter() const { return first && first == last ? first : nullptr; }

  // Adds an awaiter at the end; false when the task has already finished.
  bool AddAwaiter(AwaitLink* link) {
    std::lock_guard lock(awaitMutex);
    if (finished.load(std::memory_order_acquire)) return false;
    link->prev = last;
    link->next = nullptr;
    (last ? last->next : first) = link;
    last = link;
    link->listed = true;
    return true;
  }
  void RemoveAwaiterLocked(AwaitLink* link) {
    if (!link->listed) return;
    (link->prev ? link->prev->next : first) = link->next;
    (link->next ? link->next->prev : last) = link->prev;
    link->next = link->prev = nullptr;
    link->listed = false;
  }
  void RemoveAwaiter(AwaitLink* link) {
    std::lock_guard lock(awaitMutex);
    RemoveAwaiterLocked(link);
  }
  AwaitLink* PopAwaiterLocked() {
    AwaitLink* link = first;
    if (link) RemoveAwaiterLocked(link);
    return link;
  }

  static void Free(std::coroutine_handle<> h, PromiseBase& p) {
    if (p.exception && !p.observed) LogUnobserved(p.exception);
    h.destroy();
  }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      p.suspended = false;
      const bool offMain = !OnMainThread();
      std::unique_lock lock(p.awaitMutex);
      p.finished.store(true, std::memory_order_release);
      // Every awaiter but the last goes on here and now, in the order they came, while the
      // frame stays (resuming): one of them may drop the Task or destroy another awaiter.
      p.resuming = true;
      while (p.first && p.first != p.last) {
        AwaitLink* link = p.PopAwaiterLocked();
        lock.unlock();
        if (offMain && link->parent) link->parent->away.store(true, std::memory_order_release);
        link->awaiting.resume();
        lock.lock();
      }
      p.resuming = false;
      AwaitLink* last = p.PopAwaiterLocked();
      if (!last) {
        // Nobody waits: the Task object frees the frame, or, when none holds it, we do.
        const bool free = !p.held;
        lock.unlock();
        if (free) Free(h, p);
        return std::noop_coroutine();
      }
      // The last awaiter reads the result first and then frees what nobody holds.
      last->freesChild = !p.held;
      PromiseBase* parent = last->parent;
      std::coroutine_handle<> next = last->awaiting;
      lock.unlock();
      // The awaiter goes on here, on this thread: off the main thread it is away now.
      if (offMain && parent) parent->away.store(true, std::memory_order_release);
      return next;
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  bool done() const { return finished.load(std::memory_order_acquire); }
};

// Every resumption passes here: keep it cheap.
inline void ThrowIfCancelRequested(const PromiseBase* p) {
  // Up to the task that has an owner: what awaits it from elsewhere does not stop it.
  for (; p; p = p->scope ? nullptr : (p->SoleAwaiter() ? p->SoleAwaiter()->parent : nullptr))
    if (p->cancelRequested.load(std::memory_order_acquire)) throw TaskCancelled();
}

inline void ResumedOnMainThread(PromiseBase* p) {
  if (p->away.load(std::memory_order_acquire)) {
    if (!OnMainThread()) return;  // back on a worker: it is told once it is here again
    p->away.store(false, std::memory_order_release);
  }
  ThrowIfCancelRequested(p);
}

// The promise of a coroutine handle when it is one of our tasks; null for foreign ones.
template <class P>
PromiseBase* PromiseOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) return &h.promise();
  else return nullptr;
}

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})), cancelled_(o.cancelled_) { Hold(); }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
      cancelled_ = o.cancelled_;
      Hold();
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // An empty task counts as completed; so does a cancelled one (which is also faulted).
  bool valid() const { return static_cast<bool>(h_); }
  bool IsCompleted() const { return !h_ || h_.promise().done(); }
  bool IsCancelled() const { return cancelled_; }
  bool IsFaulted() const { return cancelled_ || (h_ && h_.promise().done() && h_.promise().exception); }
  std::exception_ptr Exception() const {
    if (cancelled_) return std::make_exception_ptr(TaskCancelled());
    return h_ && h_.promise().done() ? h_.promise().exception : nullptr;
  }

  // The result of a finished task; throws its exception (TaskCancelled for a cancelled
  // task), or logic_error while it runs or after an rvalue await took the value.
  decltype(auto) Result() const {
    if (cancelled_) throw TaskCancelled();
    if (!IsCompleted()) throw std::logic_error("task has not finished");
    if (h_ && h_.promise().exception) {
      h_.promise().observed = true;
      std::rethrow_exception(h_.promise().exception);
    }
    if constexpr (!std::is_void_v<T>) {
      if (!h_ || h_.promise().consumed) throw std::logic_error("task result was moved out by an rvalue await");
      return static_cast<const T&>(*h_.promise().value);
    }
  }

  // Lets the task run on by itself; its exception, if any, goes to the log.
  void Forget() { Release(); }

  auto operator co_await() & noexcept { return Awaiter<false>(h_, cancelled_); }
  auto operator co_await() && noexcept { return Awaiter<true>(h_, cancelled_); }

 private:
  friend class TaskScope;
  explicit Task(Handle h) : h_(h) {
    h_.promise().self = h;
    Hold();
  }

  void Hold() {
    if (!h_) return;
    h_.promise().holder = this;
    h_.promise().dropHolder = [](void* t) {
      auto* task = static_cast<Task*>(t);
      task->h_ = {};
      task->cancelled_ = true;
    };
  }

  template <bool Move>
  class Awaiter {
   public:
    Awaiter(Handle h, bool cancelled) : h_(h), cancelledBefore_(cancelled) {}
    Awaiter(const Awaiter&) = delete;
    ~Awaiter() {
      if (link_.queued) detail::RemoveFromScheduler(link_.awaiting);
      // Our frame is destroyed while the awaited task lives on (it has an owner of its own,
      // or others await it): it must not resume us when it ends.
      if (detail::PromiseBase* c = link_.child) c->RemoveAwaiter(&link_);
    }

    bool await_ready() const noexcept { return !h_ || h_.promise().done(); }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
      detail::PromiseBase* parent = detail::PromiseOf(awaiting);
      if (parent) detail::ThrowIfCancelRequested(parent);
      auto& child = h_.promise();
      link_.awaiting = awaiting;
      link_.parent = parent;
      link_.child = &child;
      if (parent) {
        parent->child.store(&child, std::memory_order_release);
        parent->suspended = true;
      }
      if (child.AddAwaiter(&link_)) return true;
      // It finished meanwhile: go on at once.
      Unlink();
      return false;
    }

    T await_resume() {
      const bool cancelled = link_.cancelled || cancelledBefore_;
      // The task ended with nobody holding it and we were its last awaiter: its frame goes
      // once the result has been read (or thrown).
      struct FreeAfter {
        Handle h;
        ~FreeAfter() {
          if (h) detail::PromiseBase::Free(h, h.promise());
        }
      } freeAfter{std::exchange(link_.freesChild, false) ? h_ : Handle{}};
      Unlink();
      if (link_.parent) detail::ResumedOnMainThread(link_.parent);
      if (cancelled) throw TaskCancelled();
      if (!h_) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty task");
      }
      auto& p = h_.promise();
      if (p.exception) {
        p.observed = true;
        std::rethrow_exception(p.exception);
      }
      if constexpr (!std::is_void_v<T>) {
        if (p.consumed) throw std::logic_error("task result was moved out by an rvalue await");
        if constexpr (Move) {
          p.consumed = true;
          return std::move(*p.value);
        } else {
          return *p.value;
        }
      }
    }

   private:
    // By now the task has taken our link out of its list (it resumed us, or was cancelled).
    void Unlink() {
      link_.child = nullptr;
      link_.queued = false;
      if (link_.parent) {
        link_.parent->child.store(nullptr, std::memory_order_release);
        link_.parent->suspended = false;
      }
    }

    Handle h_;
    bool cancelledBefore_;
    detail::AwaitLink link_;
  };

  void Release() {
    if (!h_) return;
    auto h = std::exchange(h_, {});
    auto& p = h.promise();
    p.holder = nullptr;
    if (detail::CancellingFrames() && !p.scope && !p.done() && !p.first) {
      // Held by a frame that is being cancelled, and nobody else waits for it: the task
      // goes with it.
      if (detail::CancelChain(&p)) return;
    }
    std::unique_lock lock(p.awaitMutex);
    p.held = false;
    // Still running, or awaited: it is freed at its end, or by its last awaiter.
    const bool free = p.done() && !p.resuming && !p.first;
    lock.unlock();
    if (free) detail::PromiseBase::Free(h, p);
  }

  Handle h_;
  bool cancelled_ = false;
};

// A task that has already finished.
inline Task<> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}
template <class T = void>
Task<T> FromException(std::exception_ptr e) {
  std::rethrow_exception(e);
  if constexpr (!std::is_void_v<T>) co_return T{};
  else co_return;
}

}  // namespace Engine
