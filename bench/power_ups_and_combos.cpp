// What running power-ups and the kill combos cost a frame: 50 running power-ups shown by the
// HUD panel (each with its status item) and a combo manager heard by 20 combo controllers
// with a buff each, killing once a frame, beside as many components with empty frame and step
// hooks.

#include <benchmark/benchmark.h>


#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/combat/EntityManager.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/player/body/HitEntity.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/progress/powerups/PowerUpTimeStatusItem.h"
#include "game/progress/powerups/PowerUpTimeStatusPanel.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/ShopManager.h"

#include "BenchPreferences.h"
#include "MeasureFrames.h"

namespace {

constexpr int kPowerUps = 50;
constexpr int kControllers = 20;

// Empty frame and step hooks: what a frame costs components that do nothing.
struct Idler : engine::Component {
    void OnFrame() override {}
    void OnPhysicsStep() override {}
};

// The preference store of a run, with the store's bought-item tables read from it.
struct Folder : BenchPreferences {
    explicit Folder(const char* name) : BenchPreferences(name) { game::ShopManager::LoadBI(); }
};

// Counts a kill each frame, so the combo controllers and their buffs run.
struct Killer : engine::Component {
    engine::Ref<game::HitEntity> victim;
    void OnFrame() override { game::EntityManager::Instance().PlayerKillEvent(victim.Get()); }
};

struct Hud {
    Folder folder{"power-ups-bench-"};
    engine::World world;

    Hud() {
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        world.CreateObject("Stuff").AddComponent<game::StuffManager>();
        engine::SceneObject& tpl = engine::TemplateLibrary::Of(world).Create("StatusItem");
        tpl.AddComponent<engine::RectLayout>();
        auto* item = tpl.AddComponent<game::PowerUpTimeStatusItem>();
        item->TimerText.Reset(tpl.AddComponent<engine::Text>());
        item->Filler.Reset(tpl.AddComponent<engine::Image>());
        for (int i = 0; i < kPowerUps; ++i) {
            auto* p = world.CreateObject("PowerUp").AddComponent<game::GameItemPowerUp>();
            p->ID = 1000 + i;
            p->Duration = 1'000'000;  // runs through the whole measurement
            game::ShopManager::BoughtItemsCoins().Set(p->ID, 1);
            p->OnBuy();
            p->Activate();
        }
        engine::SceneObject& panel = world.CreateObject("StatusPanel");
        panel.SetActive(false);
        auto* status = panel.AddComponent<game::PowerUpTimeStatusPanel>();
        status->ContentContainer.Reset(panel.AddComponent<engine::RectLayout>());
        status->RatioFitter.Reset(panel.AddComponent<engine::AspectRatioFitter>());
        status->GridLayoutGroup.Reset(panel.AddComponent<engine::GridLayout>());
        status->StatusItemPrefab.object.Reset(&tpl);
        panel.SetActive(true);

        world.CreateObject("Combos").AddComponent<game::ComboManager>();
        for (int i = 0; i < kControllers; ++i) {
            engine::SceneObject& o = world.CreateObject("ComboController");
            auto* c = o.AddComponent<game::SpecialWeaponComboController>();
            auto* buff = o.AddComponent<game::EnrageCombo>();
            buff->StackableDuration = true;
            c->comboEffectTriggers.push_back({1 + i % 5, {engine::Ref<game::BaseComboEffect>(buff)}});
        }
        engine::SceneObject& k = world.CreateObject("Killer");
        k.AddComponent<Killer>()->victim.Reset(world.CreateObject("Victim").AddComponent<game::HitEntity>());
    }
};

void BM_PowerUpsAndCombos(benchmark::State& state) {
    Hud hud;
    MeasureFrames(state, hud.world, 10);
    state.SetItemsProcessed(state.iterations() * (2 * kPowerUps + kControllers));
}
BENCHMARK(BM_PowerUpsAndCombos)->Unit(benchmark::kMicrosecond);

void BM_EmptyHooks(benchmark::State& state) {
    Folder folder{"power-ups-bench-"};
    engine::World world;
    for (int i = 0; i < 2 * kPowerUps + kControllers; ++i) world.CreateObject("Idler").AddComponent<Idler>();
    MeasureFrames(state, world, 10);
    state.SetItemsProcessed(state.iterations() * (2 * kPowerUps + kControllers));
}
BENCHMARK(BM_EmptyHooks)->Unit(benchmark::kMicrosecond);

}  // namespace
