// What bringing an older version's progress over costs on a store of 10,000 old keys (the
// bought-item records of both currencies, 2,500 entries in each of their four arrays, beside
// the old money, experience, upgrade points and weapons): the sync reads the old values, runs
// the new-game reset, gives the converted values back, marks the version and flushes once;
// beside it the same reads, deletes and writes made straight on the preference store with one
// flush. Both sides start each round from the same old store, refilled outside the timing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/missions/QwestProfileList.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/stats/StatsList.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SyncStoredData.h"

#include "BenchPreferences.h"

namespace {

constexpr int kPerArray = 2500;
const char* const kArrays[] = {game::ShopManager::BoughtItemsKeys, game::ShopManager::BoughtItemsValues,
                               game::ShopManager::GemsBoughtItemsKeys, game::ShopManager::GemsBoughtItemsValues};
const char* const kKeyArrays[] = {game::ShopManager::BoughtItemsKeys, game::ShopManager::GemsBoughtItemsKeys};

std::string Int(int value) { return "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}"; }
const std::string kTrue = R"({"$content":true,"$type":"System.Boolean"})";

template <class E>
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& m : engine::MembersOf<E>()) names.emplace_back(m.name);
    return names;
}

std::string InfoKey(game::PlayerInfoType type) { return game::PlayerInfoManager::SaveKey(type); }

struct OldStore {
    BenchPreferences folder{"stored-data-sync-bench-"};
    engine::World world;
    game::PlayerInfoManager* info = nullptr;
    game::SyncStoredData* sync = nullptr;

    OldStore() {
        info = world.CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        engine::SceneObject& o = world.CreateObject("Sync");
        o.SetActive(false);
        sync = o.AddComponent<game::SyncStoredData>();
        sync->VersionKey = "2.0";
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 0.1f;
        o.SetActive(true);
    }
    // The old version's store, flushed, and the player's values read from it.
    void Refill() {
        engine::PreferenceStore& store = engine::Preferences();
        store.DeleteAll();
        for (const char* array : kArrays) {
            store.SetString(std::string(array) + "Length", Int(kPerArray));
            for (int i = 0; i < kPerArray; ++i) store.SetString(array + std::to_string(i), Int(i + 1));
        }
        store.SetString(InfoKey(game::PlayerInfoType::Money), Int(1000));
        store.SetString(InfoKey(game::PlayerInfoType::Experience), Int(5000));
        store.SetString(InfoKey(game::PlayerInfoType::UpgradePoints), Int(7));
        for (const char* weapon : {"Glock", "Ak74", "Uzi"}) store.SetString(weapon, kTrue);
        store.Flush();
        info->InitInfoDictionary();
    }
};

void StoredDataSync(benchmark::State& state) {
    OldStore old;
    for (auto _ : state) {
        state.PauseTiming();
        old.Refill();
        state.ResumeTiming();
        old.sync->Sync();
        benchmark::DoNotOptimize(old.sync->newMoney);
    }
}
BENCHMARK(StoredDataSync)->Unit(benchmark::kMillisecond);

// The same old values read and the same keys deleted and written, straight on the store.
void BareReadsAndDeletes(benchmark::State& state) {
    OldStore old;
    const std::vector<std::string> weapons = Names<game::WeaponNameList>();
    std::vector<std::string> fixed = Names<game::StatsList>();
    for (const std::string& name : weapons) fixed.push_back(name);
    for (const std::string& name : Names<game::QwestProfileList>()) fixed.push_back(name);
    for (const auto& m : engine::MembersOf<game::PlayerInfoType>()) fixed.push_back(InfoKey(m.value));
    fixed.push_back(game::PlayerStoreProfile::LoadoutKey);
    for (auto _ : state) {
        state.PauseTiming();
        old.Refill();
        state.ResumeTiming();
        engine::PreferenceStore& store = engine::Preferences();
        int held = 0;
        for (const std::string& name : weapons) held += store.HasKey(name) && store.GetString(name) == kTrue;
        const std::string money = store.GetString(InfoKey(game::PlayerInfoType::Money));
        const std::string exp = store.GetString(InfoKey(game::PlayerInfoType::Experience));
        const std::string points = store.GetString(InfoKey(game::PlayerInfoType::UpgradePoints));
        for (const std::string& key : fixed) store.DeleteKey(key);
        for (const char* array : kKeyArrays) {
            const std::string base(array);
            for (int i = 0; i < kPerArray; ++i) store.DeleteKey(base + std::to_string(i));
            store.SetString(base + "Length", Int(0));
        }
        store.SetString(InfoKey(game::PlayerInfoType::Money), Int(3500 + held));
        store.SetString(InfoKey(game::PlayerInfoType::Experience), exp);
        store.SetString(InfoKey(game::PlayerInfoType::UpgradePoints), points);
        store.SetString(game::SyncStoredData::VersionPreference, "2.0");
        store.Flush();
        benchmark::DoNotOptimize(money);
    }
}
BENCHMARK(BareReadsAndDeletes)->Unit(benchmark::kMillisecond);

}  // namespace
