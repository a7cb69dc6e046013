#pragma once
// The base of every tween: a self-running loop that writes an eased value into its target
// once per frame, in the phase after late update so that it wins over every other write of
// the frame, and reports how it ended.
//
//   auto tween = Orin::Tween::Scale(window, 0.2f, true)->From({0, 0, 1})->To({1, 1, 1});
//   auto how = co_await tween->FinishTask();   // read it in the frame the tween was made
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"

namespace Orin {
class Tween;
}

namespace Orin::Tweens {

class Task : public std::enable_shared_from_this<Task> {
 public:
  enum class FinishType : std::int32_t {
    Completed = 0,        // the full duration passed and the end value was written
    Halted = 1,           // Halt was called
    DisabledTarget = 2,   // the target exists but is not active in the hierarchy
    DestroyedTarget = 3,  // the target has been destroyed (or there was none)
  };

  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // How the tween ended. The first request makes the completion; every later request
  // finishes with it. A request after the end gets an already finished task of the same
  // result. If Apply failed, the task fails with that error (and the tween logs it only
  // when nobody has asked for the task).
  Engine::Task<FinishType> FinishTask();

  // Stops the tween before its next write; an awaiting caller resumes at once with Halted.
  // On a tween that already ended it only sets the flag.
  void Halt();
  bool Halted() const { return halted_; }

  float duration() const { return duration_; }
  bool scaledTime() const { return scaledTime_; }
  double startedTime() const { return startedTime_; }

 protected:
  Task(Engine::GameObject* target, float duration, bool scaledTime);

  // The object the tween acts on; null once it has been destroyed.
  Engine::GameObject* Target() const { return target_.Get(); }
  // Elapsed time over the duration, clamped to 0..1; 1 for a duration of exactly 0.
  float NormalizdElapsedTime() const;
  // Writes the current value into the target.
  virtual void Apply() = 0;

  // Shared by the configuration calls: the tween itself, typed, so that calls chain.
  template <class T>
  std::shared_ptr<T> Self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  friend class Orin::Tween;
  // Starts the update loop of a freshly made tween and hands it back.
  template <class T>
  static std::shared_ptr<T> Launch(std::shared_ptr<T> tween) {
    Run(tween).Forget();
    return tween;
  }
  static Engine::Task<> Run(std::shared_ptr<Task> self);

  double Now() const;
  // In float seconds, as durations are given, so that 0.2 s of clock is a 0.2f duration.
  float Elapsed() const { return static_cast<float>(Now() - startedTime_); }
  void Report(FinishType type);
  void Fail(std::exception_ptr error);

  Engine::Ref<Engine::GameObject> target_;
  double startedTime_;
  float duration_;
  bool scaledTime_;
  bool halted_ = false;
  std::optional<FinishType> finished_;
  std::exception_ptr failure_;
  std::optional<Engine::CompletionSource<FinishType>> completion_;
};

}  // namespace Orin::Tweens
