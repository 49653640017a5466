#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/StoreEncoder.h"
#include "game/persistence/StoreEntries.h"

namespace {

// The fifteen keys the game saves, with values of a game well under way.
constexpr const char* INT_KEYS[] = {
    "coin",          "jsp",         "qrz",          "lap",          "jsprem", "qrzrem", "laprem",
    "backpackuplvl", "magnetuplvl", "bridgeonerem", "bridgetworem", "lvl",    "xp"};

template <class Store>
void FillGameKeys(Store& store) {
    // A fixed sequence rather than random numbers, so each run encodes the same content: 1234,
    // then 1234 * 7 % 5000 = 3638, then 466. Values stay below 5000, so the product cannot
    // overflow.
    int value = 1234;
    for (const char* key : INT_KEYS) {
        store.SetInt(key, value);
        value = value * 7 % 5000;
    }
    store.SetBool("sound", true);
    store.SetBool("joystick", false);
}

// StoreEntries has no SetInt; this gives it the store's interface for FillGameKeys.
struct EntriesFiller {
    StoreEntries entries;
    void SetInt(const char* key, int value) { entries.Set(key, StoreValue::Int(value)); }
    void SetBool(const char* key, bool value) { entries.Set(key, StoreValue::Bool(value)); }
};

// A directory on the machine's disk (TMPDIR, else /tmp) for the store's file.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gemisles-bench-XXXXXX");
        // mkdtemp replaces the X characters in place, so pattern has to be a writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void EncodeContent(benchmark::State& state) {
    EntriesFiller filler;
    FillGameKeys(filler);
    std::string content;
    for (auto _ : state) {
        StoreEncoder::EncodeContent(0, filler.entries, content);
        benchmark::DoNotOptimize(content.data());
    }
}
BENCHMARK(EncodeContent);

void EncodeAndCompress(benchmark::State& state) {
    EntriesFiller filler;
    FillGameKeys(filler);
    StoreEncoder encoder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encoder.EncodeFile(0, filler.entries).data());
    }
}
BENCHMARK(EncodeAndCompress);

// A whole Save: encode, compress, write a temporary file, flush it, rename it over the store
// file and flush the directory. Reports the median and the 99th percentile of single saves as
// the frame sees them: in the frame, the whole of it; with the writer's thread, the snapshot
// handed over (SaveWithWriter), while the thread writes them, the newest when it falls behind.
void SaveToDisk(benchmark::State& state, StoreWriter::Mode mode) {
    engine::Log::SetConsoleEnabled(false);
    BenchDir dir;
    PosixStoreFileSystem files;
    PreferenceStore store(dir.Path(), files, mode);
    FillGameKeys(store);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    // One save first, for the buffers to grow to the file's size.
    store.Save();
    store.Flush();
    const long allocationsBefore = bench_support::Allocations();
    int coin = 0;
    for (auto _ : state) {
        store.SetInt("coin", ++coin);
        const auto start = std::chrono::steady_clock::now();
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    if (!store.Flush()) {
        state.SkipWithError("save failed");
    }
    // Both threads', the writer's included.
    state.counters["allocations"] =
        static_cast<double>(bench_support::Allocations() - allocationsBefore);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK_CAPTURE(SaveToDisk, InFrame, StoreWriter::Mode::InFrame)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveToDisk, WithWriter, StoreWriter::Mode::Thread)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
    BenchDir dir;
    PosixStoreFileSystem files;
    PreferenceStore store(dir.Path(), files);
    FillGameKeys(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("BridgeTwoRem", 0));
    }
}
BENCHMARK(GetInt);

void SetInt(benchmark::State& state) {
    BenchDir dir;
    PosixStoreFileSystem files;
    PreferenceStore store(dir.Path(), files);
    FillGameKeys(store);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("BackpackUpLvl", ++value);
    }
    benchmark::DoNotOptimize(store.GetInt("BackpackUpLvl", 0));
}
BENCHMARK(SetInt);

}  // namespace
