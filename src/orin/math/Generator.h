#pragma once
// Generator<T>: a lazy sequence written as a coroutine that co_yields its elements. Each
// element is computed when the range-for asks for it; nothing is stored ahead. A generator
// can be walked once (it is an input range), like the sequences the game's utilities hand out.
//
//   Orin::Generator<int> Count(int n) { for (int i = 0; i < n; ++i) co_yield i; }
//   for (int i : Count(3)) ...
#include <coroutine>
#include <exception>
#include <iterator>
#include <memory>
#include <utility>

namespace Orin {

template <class T>
class [[nodiscard]] Generator {
 public:
  struct promise_type {
    const T* current = nullptr;
    std::exception_ptr exception;

    Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // The yielded value lives in the coroutine frame until the next resume, so pointing at
    // it is enough and copies nothing.
    std::suspend_always yield_value(const T& value) noexcept {
      current = std::addressof(value);
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
    // Generators only yield; awaiting inside one is a mistake the compiler should catch.
    template <class U>
    std::suspend_never await_transform(U&&) = delete;
  };
  using Handle = std::coroutine_handle<promise_type>;

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = T;
    using reference = const T&;
    using pointer = const T*;

    iterator() = default;
    explicit iterator(Handle h) : h_(h) {}
    reference operator*() const { return *h_.promise().current; }
    pointer operator->() const { return h_.promise().current; }
    iterator& operator++() {
      Advance(h_);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.h_ || it.h_.done(); }

   private:
    Handle h_;
  };

  Generator() = default;
  Generator(Generator&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Generator& operator=(Generator&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;
  ~Generator() {
    if (h_) h_.destroy();
  }

  // Starts the walk. Calling it a second time goes on from where the first walk stopped.
  iterator begin() {
    if (h_ && !started_) {
      started_ = true;
      Advance(h_);
    }
    return iterator(h_);
  }
  std::default_sentinel_t end() const noexcept { return {}; }

 private:
  explicit Generator(Handle h) : h_(h) {}
  static void Advance(Handle h) {
    h.resume();
    if (h.done() && h.promise().exception) std::rethrow_exception(std::exchange(h.promise().exception, nullptr));
  }

  Handle h_;
  bool started_ = false;
};

}  // namespace Orin
