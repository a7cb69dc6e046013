#pragma once
// Task<T>: an eagerly started coroutine. It runs until its first suspension when called, can
// be awaited once or more, passes its exception to whoever awaits it, and frees its frame
// when it ends, whether or not anybody still holds it.
//
//   Engine::Task<int> Answer() { co_await Engine::Delay(100); co_return 42; }
//   Engine::Task<> Caller() { int v = co_await Answer(); Engine::Log::Info(std::to_string(v)); }
//   Caller().Forget();   // runs on by itself; an exception goes to the log
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

// Thrown into coroutines that are still waiting when their app shuts down or their
// source goes away. Never logged by Forget().
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("operation canceled") {}
};

namespace detail {

void LogUnobserved(std::exception_ptr e);  // Log.cpp-free hook, see Task.cpp

// state_: 0 = running, nobody waiting; 1 = finished; 2 = running, nobody will wait (detached);
// anything else = the address of the awaiting coroutine.
inline constexpr std::uintptr_t kRunning = 0, kDone = 1, kDetached = 2;

struct PromiseBase {
  std::atomic<std::uintptr_t> state{kRunning};
  std::exception_ptr exception;
  bool observed = false;  // somebody has been handed the exception

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      std::uintptr_t prev = p.state.exchange(kDone, std::memory_order_acq_rel);
      if (prev == kRunning) return std::noop_coroutine();  // the Task object frees the frame
      if (prev == kDetached) {
        if (p.exception && !p.observed) LogUnobserved(p.exception);
        h.destroy();
        return std::noop_coroutine();
      }
      return std::coroutine_handle<>::from_address(reinterpret_cast<void*>(prev));
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  bool done() const { return state.load(std::memory_order_acquire) == kDone; }
  // Returns false when the task had already finished (the caller goes on at once).
  bool SetContinuation(std::coroutine_handle<> h) {
    std::uintptr_t expected = kRunning;
    return state.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(h.address()),
                                         std::memory_order_acq_rel);
  }
};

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
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // An empty task counts as completed.
  bool valid() const { return static_cast<bool>(h_); }
  bool IsCompleted() const { return !h_ || h_.promise().done(); }
  bool IsFaulted() const { return h_ && h_.promise().done() && h_.promise().exception; }
  std::exception_ptr Exception() const { return h_ && h_.promise().done() ? h_.promise().exception : nullptr; }

  // The result of a finished task; throws its exception, or logic_error while it runs.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw std::logic_error("task has not finished");
    if (h_ && h_.promise().exception) {
      h_.promise().observed = true;
      std::rethrow_exception(h_.promise().exception);
    }
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*h_.promise().value);
  }

  // Lets the task run on by itself; its exception, if any, goes to the log.
  void Forget() { Release(); }

  auto operator co_await() & noexcept { return Awaiter<false>{h_}; }
  auto operator co_await() && noexcept { return Awaiter<true>{h_}; }

 private:
  explicit Task(Handle h) : h_(h) {}

  template <bool Move>
  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.promise().done(); }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept { return h.promise().SetContinuation(awaiting); }
    T await_resume() {
      if (!h) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty task");
      }
      if (h.promise().exception) {
        h.promise().observed = true;
        std::rethrow_exception(h.promise().exception);
      }
      if constexpr (!std::is_void_v<T>) {
        if constexpr (Move) return std::move(*h.promise().value);
        else return *h.promise().value;
      }
    }
  };

  void Release() {
    if (!h_) return;
    auto h = std::exchange(h_, {});
    std::uintptr_t expected = detail::kRunning;
    if (h.promise().state.compare_exchange_strong(expected, detail::kDetached, std::memory_order_acq_rel)) return;
    // Finished (or awaited, which cannot happen while we own it): free it here.
    if (expected == detail::kDone) {
      if (h.promise().exception && !h.promise().observed) detail::LogUnobserved(h.promise().exception);
      h.destroy();
    }
  }

  Handle h_;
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
