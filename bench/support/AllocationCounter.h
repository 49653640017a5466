#pragma once

// Counts the program's heap allocations (the benchmark binary replaces the global operator new and
// Bullet's allocation hook), so that benchmarks can show that steady per-frame work allocates
// nothing.
namespace bench_support {

long Allocations();

}  // namespace bench_support
