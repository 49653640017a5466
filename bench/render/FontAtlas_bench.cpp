#include <benchmark/benchmark.h>

#include "engine/render/FontAtlas.h"

namespace {

// The window's font atlas made from the font file, as at start-up before the first frame: the
// file read, both bakes and their copy into the atlas. Reports the atlas's bytes.
void BM_BakeFontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
        benchmark::DoNotOptimize(font.pixels().data());
        state.counters["bytes"] = static_cast<double>(font.pixels().size());
    }
}
BENCHMARK(BM_BakeFontAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
