#pragma once

// Counts the heap allocations of the whole process, every thread's (the binary that links
// HeapCount.cpp replaces the global operator new, which Bullet's blocks and routine frames also
// come from), so that a test can show that steady frames allocate nothing.
namespace heap_count {

long Allocations();

// While on, and when GEM_ALLOCATION_STACKS is set in the environment, each allocation prints the
// stack that made it to stderr: how to find what a failing count counted.
void PrintStacks(bool on);

}  // namespace heap_count
