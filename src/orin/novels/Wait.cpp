/*
 * Keeps the TopModal handler alive as a coroutine local until the delay ends.
 */
#include "orin/novels/Wait.h"

#include "engine/async/Awaitables.h"
#include "orin/ui/TopModal.h"

namespace Orin::Novels {

Engine::Task<> Wait::Execute(Context) {
  TopModal::Handler hold = TopModal::Hold();
  co_await Engine::DelaySeconds(duration);
}

}  // namespace Orin::Novels
