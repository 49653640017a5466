#pragma once

// Counts the program's heap allocations (the benchmark binary replaces the global operator new,
// which Bullet's blocks also come from: see engine/physics/BulletMemory.h), so that benchmarks can
// show that steady per-frame work allocates nothing.
namespace bench_support {

long Allocations();

}  // namespace bench_support
