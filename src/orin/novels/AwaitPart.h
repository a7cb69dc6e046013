#pragma once
// Awaiting a task that a part of the story window hands out (a fade of its white layer).
// The part may be destroyed while we wait (the player quits the story mid-flash); its task
// would then never end, so the wait also ends, with false, as soon as the part is gone. A
// command that gets false must not touch the window again.
#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/base/Object.h"

namespace Orin::Novels {

template <class T>
Engine::Task<bool> AwaitPart(Engine::Task<> task, Engine::Ref<T> part) {
  if (!task.IsCompleted()) {
    // Kept in a named local: awaiting a temporary WaitUntil whose condition captured a Ref
    // has freed that capture twice under GCC 12 (caught by AddressSanitizer).
    Engine::WaitUntil endedOrGone([&] { return task.IsCompleted() || !part; });
    co_await endedOrGone;
  }
  if (!part) co_return false;
  co_await task;  // passes the part's failure on
  co_return true;
}

}  // namespace Orin::Novels
