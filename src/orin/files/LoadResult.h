#pragma once
// The outcome of a load. An ordinary failure (no entry, unreadable bytes, broken data) is a
// result that the caller answers with defaults, never an exception.
//
//   auto r = file.Load<Dictionary>("system.dat");
//   if (r.Succeeded() && r.value()) use(*r.value());   // a stored null succeeds with no value
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace Orin::Files {

namespace detail {
struct LoadResultState {
  enum class State : std::int32_t { Succeeded = 0, NotFound = 1, Error = 2, FailedDeserialize = 3 };
};
}  // namespace detail

// LoadResult<> (LoadResult<void>) is the holder of the enumeration alone; LoadResult<T>::State
// is the same enumeration.
template <class T = void>
class LoadResult : public detail::LoadResultState {
 public:
  static LoadResult CreateSucceeded(std::optional<T> value) { return LoadResult(State::Succeeded, std::move(value), nullptr); }
  static LoadResult CreateError(std::exception_ptr exception) { return LoadResult(State::Error, std::nullopt, exception); }
  static LoadResult CreateFailed(State state, std::exception_ptr exception) {
    return LoadResult(state, std::nullopt, exception);
  }
  static LoadResult CreateFailedDeserialize(std::exception_ptr exception) {
    return LoadResult(State::FailedDeserialize, std::nullopt, exception);
  }

  State state() const { return state_; }
  // Empty unless the load succeeded with a non-null object.
  const std::optional<T>& value() const& { return value_; }
  std::optional<T>&& value() && { return std::move(value_); }
  std::exception_ptr exception() const { return exception_; }
  bool Succeeded() const { return state_ == State::Succeeded; }

 private:
  LoadResult(State state, std::optional<T> value, std::exception_ptr exception)
      : state_(state), value_(std::move(value)), exception_(exception) {}

  State state_;
  std::optional<T> value_;
  std::exception_ptr exception_;
};

template <>
class LoadResult<void> : public detail::LoadResultState {
 public:
  LoadResult() = delete;
};

// The state's name, as a log line spells it ("NotFound").
const char* ToString(LoadResult<>::State state);

}  // namespace Orin::Files
