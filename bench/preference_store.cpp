// Cost of flushing the preference store: the save store flushes after every stored value.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

// A store on a fresh file in the temp folder, removed afterwards.
struct BenchStore {
    BenchStore() {
        engine::Log::SetQuiet(true);
        // The process id in the name keeps benchmark processes running at the same time out of
        // each other's folders.
        folder = std::filesystem::temp_directory_path() / ("preference-bench-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left, so no old values are there at
        // opening.
        std::filesystem::remove_all(folder);
        store.Open((folder / "preferences.db").string());
    }
    ~BenchStore() {
        // Closed before its folder is deleted, so the store is done with the file by then.
        store.Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    engine::PreferenceStore store;
};

void SetAndFlushOneValue(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) {
        // The number rises on each pass, so the stored text differs every time. Building the
        // string is part of the measured time.
        std::string text = "{\"$content\":" + std::to_string(++value) + ",\"$type\":\"System.Int32\"}";
        bench.store.SetString("PlayerInfoMoney", text);
        benchmark::DoNotOptimize(bench.store.Flush());
    }
}
BENCHMARK(SetAndFlushOneValue);

void SetHundredValuesThenFlush(benchmark::State& state) {
    BenchStore bench;
    // Keys are built ahead of the loop, which keeps their allocation out of the timing.
    std::string keys[100];
    for (int i = 0; i < 100; ++i) keys[i] = "key" + std::to_string(i);
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys) bench.store.SetInt(key, value);
        benchmark::DoNotOptimize(bench.store.Flush());
    }
    // Counts values, not flushes: each iteration's single flush is spread over 100 items.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(SetHundredValuesThenFlush);

}  // namespace
