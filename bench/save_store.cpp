// Cost of the save store next to the bare preference store it writes through: every stored
// value is serialised and flushed, every read parses and converts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/BaseProfile.h"

namespace {

// The process-wide store on a fresh file in the temp folder, removed afterwards.
struct BenchStore {
    BenchStore() {
        engine::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / ("save-store-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Preferences().Open((folder / "preferences.db").string());
    }
    ~BenchStore() {
        engine::Preferences().Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BareSetAndFlush(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) {
        std::string text = "{\"$content\":" + std::to_string(++value) + ",\"$type\":\"System.Int32\"}";
        engine::Preferences().SetString("MoneyPlayerInfo", text);
        benchmark::DoNotOptimize(engine::Preferences().Flush());
    }
}
BENCHMARK(BareSetAndFlush);

void StoreValueInt(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) game::BaseProfile::StoreValue(++value, "MoneyPlayerInfo");
}
BENCHMARK(StoreValueInt);

void ResolveValueInt(benchmark::State& state) {
    BenchStore bench;
    game::BaseProfile::StoreValue(int32_t(1300), "MoneyPlayerInfo");
    for (auto _ : state) benchmark::DoNotOptimize(game::BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0));
}
BENCHMARK(ResolveValueInt);

void StoreThenResolveInt(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) {
        game::BaseProfile::StoreValue(++value, "MoneyPlayerInfo");
        benchmark::DoNotOptimize(game::BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0));
    }
}
BENCHMARK(StoreThenResolveInt);

// A map like the daily sales: 20 entries serialised, flushed and read back.
void StoreThenResolveMap(benchmark::State& state) {
    BenchStore bench;
    std::map<std::string, int32_t> sales;
    for (int i = 0; i < 20; ++i) sales[std::to_string(1000 + i)] = i;
    for (auto _ : state) {
        ++sales["1000"];
        game::BaseProfile::StoreValue(sales, "CurrentSales");
        benchmark::DoNotOptimize(game::BaseProfile::ResolveValue<std::map<std::string, int32_t>>("CurrentSales", {}));
    }
}
BENCHMARK(StoreThenResolveMap);

// An array of 10 elements: 11 flushes to store, 11 reads to resolve.
void StoreThenResolveArray(benchmark::State& state) {
    BenchStore bench;
    std::vector<int32_t> keys(10);
    for (auto _ : state) {
        ++keys[0];
        game::BaseProfile::StoreArray(keys, "BoughtItemsKeys");
        benchmark::DoNotOptimize(game::BaseProfile::ResolveArray<int32_t>("BoughtItemsKeys"));
    }
}
BENCHMARK(StoreThenResolveArray);

}  // namespace
