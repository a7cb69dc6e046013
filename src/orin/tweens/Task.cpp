#include "orin/tweens/Task.h"

#include <algorithm>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Orin::Tweens {

Task::Task(Engine::GameObject* target, float duration, bool scaledTime)
    : target_(target), duration_(duration), scaledTime_(scaledTime) {
  // Time counts from here, not from the first update, so a tween made late in a frame
  // still ends on time.
  startedTime_ = Now();
}

double Task::Now() const { return scaledTime_ ? Engine::Time::time() : Engine::Time::realtimeSinceStartup(); }

float Task::NormalizdElapsedTime() const {
  if (duration_ == 0) return 1;
  return std::clamp(Elapsed() / duration_, 0.0f, 1.0f);
}

Engine::Task<Task::FinishType> Task::FinishTask() {
  if (failure_) return Engine::FromException<FinishType>(failure_);
  if (finished_) return Engine::FromResult(*finished_);
  if (!completion_) completion_.emplace();
  return completion_->Task();
}

void Task::Halt() {
  halted_ = true;
  Report(FinishType::Halted);
}

void Task::Report(FinishType type) {
  if (finished_ || failure_) return;  // the first report wins
  finished_ = type;
  if (completion_) completion_->TrySetResult(type);
}

void Task::Fail(std::exception_ptr error) {
  const bool reported = finished_ || failure_;
  if (!reported) failure_ = error;
  // A waiter gets the error, or it would wait for ever; its task hands the error on to the
  // log if nobody looks at it. Without a waiter the log gets it here.
  if (!reported && completion_) completion_->TrySetException(error);
  else Engine::Log::Exception(error);
}

Engine::Task<> Task::Run(std::shared_ptr<Task> self) {
  co_await Engine::Yield(Engine::Phase::AfterLateUpdate);
  while (true) {
    if (self->halted_) {
      self->Report(FinishType::Halted);
      co_return;
    }
    Engine::GameObject* target = self->Target();
    if (!target) {
      self->Report(FinishType::DestroyedTarget);
      co_return;
    }
    if (!target->activeInHierarchy()) {
      self->Report(FinishType::DisabledTarget);
      co_return;
    }
    try {
      self->Apply();
    } catch (...) {
      self->Fail(std::current_exception());
      co_return;
    }
    if (self->Elapsed() >= self->duration_) {
      self->Report(FinishType::Completed);
      co_return;
    }
    co_await Engine::Yield(Engine::Phase::AfterLateUpdate);
  }
}

}  // namespace Orin::Tweens
