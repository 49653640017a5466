#include "bench/support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};

// Bullet allocates through its own hooks on top of malloc, which operator new never sees.
void* CountedBulletAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* p) {
    std::free(p);
}

// Installed before main, ahead of any collision world; Bullet's own default is malloc and free,
// so blocks taken either way are freed alike.
[[maybe_unused]] const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();
}  // namespace

// GCC takes the replacement's free for a mismatch with the new it inlines beside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bench_support {

long Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench_support
