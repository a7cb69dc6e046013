#include "support/Allocations.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define ORIN_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORIN_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef ORIN_ALLOCATION_HOOKS
// The sanitizer runtime's own entry point (declared here: GCC's packages leave its header out).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace Testing {
namespace {

std::atomic<int> scopes{0};
std::atomic<std::size_t> largest{0};

#ifdef ORIN_ALLOCATION_HOOKS
void OnMalloc(const volatile void*, std::size_t size) {
  if (scopes.load(std::memory_order_relaxed) == 0) return;
  std::size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}
void OnFree(const volatile void*) {}

// The hooks cannot be taken out again, so they are put in once and count only inside a scope.
bool Installed() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}
#else
bool Installed() { return false; }
#endif

}  // namespace

LargestAllocation::LargestAllocation() {
  Installed();
  largest.store(0);
  scopes.fetch_add(1);
}

LargestAllocation::~LargestAllocation() { scopes.fetch_sub(1); }

bool LargestAllocation::Counted() { return Installed(); }

std::size_t LargestAllocation::bytes() const { return largest.load(); }

}  // namespace Testing
