// Cost of the save store next to the bare preference store it writes through (every stored
// value is serialised and flushed, every read parses and converts), and of the preference
// store next to SQLite itself doing the same work on the same table, at 100, 10,000 and
// 100,000 keys: one value written and committed, one value read, and opening the file (the
// store reads the whole table into memory; SQLite's side reads every row into a map).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <unordered_map>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/BaseProfile.h"

#include "BenchPreferences.h"

namespace {

// The process-wide store on a fresh file in the temp folder, removed afterwards.
struct BenchStore : BenchPreferences {
    BenchStore() : BenchPreferences("save-store-bench-") {}
};

std::string KeyOf(int64_t i) { return "Key" + std::to_string(i); }
const std::string kValueText = R"({"$content":1300,"$type":"System.Int32"})";

// A store file holding `keys` values, made once per size and shared by the benchmarks.
const std::string& FileWithKeys(int64_t keys) {
    static std::map<int64_t, std::string> files;
    auto it = files.find(keys);
    if (it != files.end()) return it->second;
    static BenchStore folder;
    const std::string path = (folder.folder / ("keys-" + std::to_string(keys) + ".db")).string();
    engine::PreferenceStore store;
    store.Open(path);
    for (int64_t i = 0; i < keys; ++i) store.SetString(KeyOf(i), kValueText);
    store.Flush();
    store.Close();
    return files.emplace(keys, path).first->second;
}

// SQLite on the store's own file, with the store's settings and statements.
struct BareSqlite {
    explicit BareSqlite(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, 0, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        sqlite3_prepare_v3(db, "SELECT value FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &select,
                           nullptr);
        sqlite3_prepare_v3(db, "SELECT key, kind, value FROM preferences", -1, SQLITE_PREPARE_PERSISTENT, &all,
                           nullptr);
    }
    ~BareSqlite() {
        for (sqlite3_stmt* s : {upsert, select, all}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
    static void Step(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* all = nullptr;
};

// A value no earlier write stored: the benchmark library runs each benchmark several times on
// the same file, so a value worked out from the iteration alone would be one already there,
// and the flush would have nothing to commit.
std::string FreshValueText() {
    static int64_t written = 0;
    return "{\"$content\":" + std::to_string(++written) + ",\"$type\":\"System.Int32\"}";
}

void StoreSetAndFlush(benchmark::State& state) {
    engine::PreferenceStore store;
    store.Open(FileWithKeys(state.range(0)));
    int64_t i = 0;
    for (auto _ : state) {
        // Every write changes its key's value, so every flush has one change to commit.
        const std::string text = FreshValueText();
        store.SetString(KeyOf(++i % state.range(0)), text);
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(StoreSetAndFlush)->Arg(100)->Arg(10000)->Arg(100000);

void SqliteUpsertAndCommit(benchmark::State& state) {
    BareSqlite sql(FileWithKeys(state.range(0)));
    int64_t i = 0;
    for (auto _ : state) {
        const std::string key = KeyOf(++i % state.range(0));
        const std::string text = FreshValueText();
        sqlite3_exec(sql.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(sql.upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(sql.upsert, 2, text.data(), int(text.size()), SQLITE_STATIC);
        BareSqlite::Step(sql.upsert);
        benchmark::DoNotOptimize(sqlite3_exec(sql.db, "COMMIT", nullptr, nullptr, nullptr));
    }
}
BENCHMARK(SqliteUpsertAndCommit)->Arg(100)->Arg(10000)->Arg(100000);

void StoreGet(benchmark::State& state) {
    engine::PreferenceStore store;
    store.Open(FileWithKeys(state.range(0)));
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString(KeyOf(i++ % state.range(0))));
}
BENCHMARK(StoreGet)->Arg(100)->Arg(10000)->Arg(100000);

void SqliteSelect(benchmark::State& state) {
    BareSqlite sql(FileWithKeys(state.range(0)));
    int64_t i = 0;
    for (auto _ : state) {
        const std::string key = KeyOf(i++ % state.range(0));
        sqlite3_bind_text(sql.select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        std::string text;
        if (sqlite3_step(sql.select) == SQLITE_ROW)
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(sql.select, 0)),
                        size_t(sqlite3_column_bytes(sql.select, 0)));
        sqlite3_reset(sql.select);
        sqlite3_clear_bindings(sql.select);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(SqliteSelect)->Arg(100)->Arg(10000)->Arg(100000);

void StoreOpen(benchmark::State& state) {
    const std::string& path = FileWithKeys(state.range(0));
    engine::PreferenceStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Open(path));
        store.Close();
    }
}
BENCHMARK(StoreOpen)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same as opening the store: a connection, then every row into a map by key.
void SqliteOpenAndReadAll(benchmark::State& state) {
    const std::string& path = FileWithKeys(state.range(0));
    for (auto _ : state) {
        BareSqlite sql(path);
        std::unordered_map<std::string, std::string> rows;
        while (sqlite3_step(sql.all) == SQLITE_ROW) {
            rows.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(sql.all, 0)),
                                     size_t(sqlite3_column_bytes(sql.all, 0))),
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(sql.all, 2)),
                                     size_t(sqlite3_column_bytes(sql.all, 2))));
        }
        sqlite3_reset(sql.all);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(SqliteOpenAndReadAll)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
