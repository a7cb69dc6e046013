#include "engine/async/Task.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace Engine::detail {

void LogUnobserved(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    // Cancellation at shutdown is how waiting tasks end; nothing to report.
  } catch (const std::exception& ex) {
    Log::Exception(ex);
  } catch (...) {
    Log::Write(LogLevel::Exception, "unknown exception");
  }
}

Scheduler* TryCurrentScheduler() {
  App* app = App::TryCurrent();
  return app ? &app->scheduler() : nullptr;
}

}  // namespace Engine::detail
