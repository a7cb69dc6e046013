#include "engine/async/Task.h"

#include <algorithm>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/async/TaskScope.h"
#include "engine/base/Log.h"

namespace Engine {
namespace detail {

void LogUnobserved(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    // Cancellation at shutdown or with an owner is how waiting tasks end; nothing to report.
  } catch (const std::exception& ex) {
    Log::Exception(ex);
  } catch (...) {
    Log::Write(LogLevel::Exception, "unknown exception");
  }
}

Scheduler* TryCurrentScheduler() { return Scheduler::Current(); }

bool OnMainThread() {
  Scheduler* s = Scheduler::Current();
  return !s || s->IsMainThread();
}

void RemoveFromScheduler(std::coroutine_handle<> h) {
  if (Scheduler* s = Scheduler::Current()) s->Remove(h);
}

void EnqueueCancelled(AwaitLink* link) {
  Scheduler* s = Scheduler::Current();
  if (!s) {
    link->awaiting.resume();
    return;
  }
  link->queued = true;
  Scheduler::Waiter w;
  w.handle = link->awaiting;
  s->Enqueue(Phase::Update, w);
}

namespace {
thread_local int cancellingDepth = 0;

// The frames of a waiting task, from the root down to the one that waits on something else
// than a task. False when one of them is not waiting on the main thread right now.
bool CollectChain(PromiseBase* root, std::vector<PromiseBase*>& chain) {
  for (PromiseBase* p = root; p;) {
    if (p->away.load(std::memory_order_acquire) || !p->suspended) return false;
    chain.push_back(p);
    PromiseBase* c = p->child.load(std::memory_order_acquire);
    // A task with an owner of its own, or that others await too, lives on; our awaiter's
    // destructor lets go of it.
    if (!c || c->scope || !c->SoleAwaiter()) break;
    p = c;
  }
  return true;
}

void DestroyChain(const std::vector<PromiseBase*>& chain) {
  for (std::size_t i = chain.size(); i-- > 0;) {
    PromiseBase* p = chain[i];
    // Everyone awaiting it hears of it: inside the chain that is the frame destroyed next;
    // the root's awaiters are outside it and hear of it in the next Update.
    std::vector<AwaitLink*> links;
    {
      std::lock_guard lock(p->awaitMutex);
      while (AwaitLink* link = p->PopAwaiterLocked()) links.push_back(link);
    }
    for (AwaitLink* link : links) {
      link->child = nullptr;
      link->cancelled = true;
      if (link->parent) link->parent->child.store(nullptr, std::memory_order_release);
      if (i == 0) EnqueueCancelled(link);
    }
    if (p->holder) p->dropHolder(p->holder);
    p->holder = nullptr;
    ++cancellingDepth;
    p->self.destroy();
    --cancellingDepth;
  }
}
}  // namespace

bool CancellingFrames() { return cancellingDepth > 0; }

bool CancelChain(PromiseBase* root) {
  if (root->done()) return true;
  std::vector<PromiseBase*> chain;
  if (OnMainThread() && CollectChain(root, chain)) {
    DestroyChain(chain);
    return true;
  }
  root->cancelRequested.store(true, std::memory_order_release);
  return false;
}

PromiseBase::~PromiseBase() {
  if (!scope) return;
  std::lock_guard lock(scope->mutex);
  if (scope->cancelling == this) return;
  std::erase(scope->tasks, this);
}

}  // namespace detail

void TaskScope::Add(detail::PromiseBase* p) {
  if (!state_) state_ = std::make_shared<detail::ScopeState>();
  p->scope = state_;
  std::lock_guard lock(state_->mutex);
  state_->tasks.push_back(p);
}

std::size_t TaskScope::size() const {
  if (!state_) return 0;
  std::lock_guard lock(state_->mutex);
  return state_->tasks.size();
}

void TaskScope::CancelAll() {
  if (!state_) return;
  for (;;) {
    std::vector<detail::PromiseBase*> chain;
    {
      // While we hold the lock no bound task can be freed (its destructor takes it too).
      std::lock_guard lock(state_->mutex);
      if (state_->tasks.empty()) return;
      detail::PromiseBase* root = state_->tasks.back();
      state_->tasks.pop_back();
      if (root->done()) continue;
      if (!detail::OnMainThread() || !detail::CollectChain(root, chain)) {
        root->cancelRequested.store(true, std::memory_order_release);
        continue;
      }
      state_->cancelling = root;
    }
    // Waiting on the main thread: nothing else can touch these frames now.
    detail::DestroyChain(chain);
    std::lock_guard lock(state_->mutex);
    state_->cancelling = nullptr;
  }
}

}  // namespace Engine
