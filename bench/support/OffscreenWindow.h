#pragma once

#include <benchmark/benchmark.h>

#include <glm/vec2.hpp>
#include <memory>

#include "engine/platform/Window.h"

namespace bench_support {

// A window on the offscreen video driver (unless SDL_VIDEODRIVER names another) for benchmarks
// that draw; null, with the benchmark marked skipped and why, where none can be opened.
std::unique_ptr<engine::Window> OpenOffscreenWindow(benchmark::State& state, glm::ivec2 size);

}  // namespace bench_support
