// The menu scene up to its first interactive frame (the menu routed to its first-run panel or
// main menu, its buttons bound), beside the bare load of the same scene; and a frame of the
// HUD's value read-outs with every value changing, beside the same value changes with the
// same texts written by hand.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/hud/LevelUpedButton.h"
#include "game/shell/hud/PlayerInfoDisplays.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

template <class F>
void MenuLoads(benchmark::State& state, F load) {
    BenchPreferences prefs("bench-menu");
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    engine::Files::SetPersistentDataPath(prefs.folder.string());
    for (auto _ : state) {
        state.PauseTiming();
        engine::Preferences().DeleteAll();  // a first run: the privacy panel comes up
        {
            engine::World world;
            engine::PhysicsWorld::Install(world);
            state.ResumeTiming();
            load(world);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_MenuBareLoad(benchmark::State& state) {
    MenuLoads(state, [](engine::World& world) { benchmark::DoNotOptimize(engine::SceneLibrary::Of(world).LoadNow("Menu")); });
}
BENCHMARK(BM_MenuBareLoad)->Unit(benchmark::kMillisecond);

void BM_MenuToFirstInteractiveFrame(benchmark::State& state) {
    MenuLoads(state, [](engine::World& world) {
        benchmark::DoNotOptimize(engine::SceneLibrary::Of(world).LoadNow("Menu"));
        world.Frame(kFrame);
    });
}
BENCHMARK(BM_MenuToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);

constexpr game::PlayerInfoType kShown[] = {game::PlayerInfoType::Money, game::PlayerInfoType::Gems,
                                           game::PlayerInfoType::Experience, game::PlayerInfoType::LvL,
                                           game::PlayerInfoType::VipLvL, game::PlayerInfoType::UpgradePoints};

// The player's values and one text per value shown; with `displays`, the HUD's read-outs and
// level-up button follow them.
struct Hud {
    explicit Hud(bool displays) : prefs("bench-hud") {
        engine::PhysicsWorld::Install(world);
        values = world.CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        for (game::PlayerInfoType type : kShown) {
            engine::SceneObject& o = world.CreateObject("Value");
            texts.push_back(o.AddComponent<engine::Text>());
            if (!displays) continue;
            if (type == game::PlayerInfoType::UpgradePoints) {
                world.CreateObject("LevelUp").AddComponent<game::LevelUpedButton>();
                continue;
            }
            o.SetActive(false);
            auto* d = o.AddComponent<game::PlayerIntInfoDisplay>();
            d->InfoType = type;
            d->TextLink.Reset(texts.back());
            d->BeforeText = "Value ";
            o.SetActive(true);
        }
        world.Frame(kFrame);
    }
    // Every value goes up by one, and back down every hundredth frame so none runs to its
    // limit (the level-up button shows and hides with the points).
    void Change() {
        const int32_t by = (++frame % 100) == 0 ? -99 : 1;
        for (game::PlayerInfoType type : kShown) values->ChangeInfoValue(type, by, false);
    }

    BenchPreferences prefs;
    engine::World world;
    game::PlayerInfoManager* values = nullptr;
    std::vector<engine::Text*> texts;
    int frame = 0;
};

void BM_HudFrameAllValuesChanging(benchmark::State& state) {
    Hud hud(true);
    for (auto _ : state) {
        hud.Change();
        hud.world.Frame(kFrame);
    }
}
BENCHMARK(BM_HudFrameAllValuesChanging);

void BM_SameChangesTextsWrittenByHand(benchmark::State& state) {
    Hud hud(false);
    for (auto _ : state) {
        hud.Change();
        for (size_t i = 0; i < hud.texts.size(); ++i)
            hud.texts[i]->SetText("Value " + std::to_string(hud.values->GetInfoValue(kShown[i])));
        hud.world.Frame(kFrame);
    }
}
BENCHMARK(BM_SameChangesTextsWrittenByHand);

}  // namespace
