#pragma once

// Counts the heap allocations of the whole process, every thread's (a binary that links
// AllocationCounter.cpp replaces the global operator new, which Bullet's blocks and routine frames
// also come from: see engine/physics/BulletMemory.h), so that benchmarks and tests can show that
// steady per-frame work allocates nothing.
namespace bench_support {

long Allocations();

// While on, and when GEM_ALLOCATION_STACKS is set in the environment, each allocation prints the
// stack that made it to stderr: how to find what a count counted.
void PrintStacks(bool on);

}  // namespace bench_support
