/*
 * Averages the loads of the current batch into one figure. Finished entries stay in the list until
 * the whole batch is done, so they keep counting.
 */
#include "orin/files/LoadingProgress.h"

#include <algorithm>

#include "engine/core/AppServices.h"

namespace Orin::Files {

LoadingProgress& LoadingProgress::Instance() { return Engine::AppServices::OfCurrentApp().Get<LoadingProgress>(); }


bool LoadingProgress::Entry::Done() const {
  auto op = operation.lock();
  return !op || op->isDone();
}

float LoadingProgress::Entry::Progress() const {
  auto op = operation.lock();
  return op ? op->progress() : 1.0f;
}

bool LoadingProgress::AllDone() const {
  return std::all_of(operations_.begin(), operations_.end(), [](const Entry& e) { return e.Done(); });
}

void LoadingProgress::AddOperation(std::shared_ptr<Engine::AsyncOperation> operation, bool resourceRequest) {
  if (!operation) return;
  // Must come before the push, since the new load would make the old batch look unfinished.
  if (AllDone()) operations_.clear();
  operations_.push_back(Entry{operation, resourceRequest});
}

float LoadingProgress::GetProgress() {
  if (operations_.empty()) return 1;
  if (AllDone()) {
    operations_.clear();
    return 1;
  }
  float sum = 0;
  // A scene at 0.45 and a resource at 0.5 count 0.5 each, giving 0.5.
  for (const Entry& e : operations_) sum += e.resourceRequest ? e.Progress() : e.Progress() / 0.9f;
  return sum / static_cast<float>(operations_.size());
}

}  // namespace Orin::Files
