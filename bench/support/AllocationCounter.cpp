#include "bench/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> printing{false};
// The stack printer may itself allocate the first time it runs.
thread_local bool insidePrint = false;

void PrintStack() {
    if (insidePrint) {
        return;
    }
    insidePrint = true;
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    std::fputs("allocation in a steady frame:\n", stderr);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    insidePrint = false;
}

}  // namespace

// GCC takes the replacement's free for a mismatch with the new it inlines beside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (printing.load(std::memory_order_relaxed)) {
        PrintStack();
    }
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

void PrintStacks(bool on) {
    printing.store(on && std::getenv("GEM_ALLOCATION_STACKS") != nullptr,
                   std::memory_order_relaxed);
}

}  // namespace bench_support
