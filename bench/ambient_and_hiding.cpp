// The city's per-frame ambient work: 50 ambient zones fading their sources while the hero
// stands among them and 500 model hiders watching the driving flag, each world frame beside
// the same count of components that do nothing (the dispatch alone) and a bare loop over the
// same distances and flags.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/helpers/HideMe.h"
#include "game/runtime/sound/AmbientSoundPoint.h"
#include "game/shell/GameManager.h"

namespace {

constexpr int kZones = 50;
constexpr int kHiders = 500;

struct Empty : engine::Component {
    void OnFrame() override {}
};

// A city block: the hero, 50 zones around him (set up, playing) and 500 hiders.
void BuildBlock(engine::World& world) {
    engine::Log::SetQuiet(true);
    world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
    world.CreateObject("Hub").AddComponent<game::GameManager>();
    engine::SceneObject& sound = engine::TemplateLibrary::Of(world).Create("AmbientSound");
    sound.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    engine::SceneObject& city = world.CreateObject("City");
    world.CreateObject("AudioSorses").GetTransform().SetParent(&city.GetTransform());
    world.CreateObject("Hero").SetTag("Player");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 30.f;
    for (int i = 0; i < kZones; ++i) {
        engine::SceneObject& o = world.CreateObject("Zone");
        o.SetActive(false);
        o.GetTransform().SetParent(&city.GetTransform());
        o.GetTransform().SetPosition({float(i % 10), 0.f, float(i / 10)});
        auto* zone = o.AddComponent<game::AmbientSoundPoint>();
        zone->SwitchingDistance = 1000.f;
        zone->AmbiantPointPrefab.object.Reset(&sound);
        for (int p = 0; p < 3; ++p) {
            game::AmbientSoundPoint::AmbientPoint point;
            point.AmbientSound = clip;
            point.MinVolume = 0.1f;
            zone->AmbientPoints.push_back(point);
        }
        o.SetActive(true);
    }
    for (int i = 0; i < kHiders; ++i) {
        engine::SceneObject& roof = world.CreateObject("Roof");
        world.CreateObject("House").AddComponent<game::HideMe>()->Models = {engine::Ref<engine::SceneObject>(&roof)};
    }
    for (int i = 0; i < 60; ++i) world.Frame(0.02f);  // set-up and first detection
}

void BM_AmbientZonesAndHidersFrame(benchmark::State& state) {
    engine::World world;
    BuildBlock(world);
    for (auto _ : state) world.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * (kZones + kHiders));
}
BENCHMARK(BM_AmbientZonesAndHidersFrame)->Unit(benchmark::kMicrosecond);

// The same number of frame hooks doing nothing, with the same block built but switched off.
void BM_EmptyComponentsFrame(benchmark::State& state) {
    engine::World world;
    BuildBlock(world);
    for (auto* zone : world.FindObjectsOfType<game::AmbientSoundPoint>()) zone->SetEnabled(false);
    for (auto* hider : world.FindObjectsOfType<game::HideMe>()) hider->SetEnabled(false);
    for (int i = 0; i < kZones + kHiders; ++i) world.CreateObject("E").AddComponent<Empty>();
    for (auto _ : state) world.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * (kZones + kHiders));
}
BENCHMARK(BM_EmptyComponentsFrame)->Unit(benchmark::kMicrosecond);

// The arithmetic alone: each zone's distance test and three volume steps, each hider's flag test.
void BM_BareDistanceLoop(benchmark::State& state) {
    std::vector<glm::vec3> zones;
    for (int i = 0; i < kZones; ++i) zones.push_back({float(i % 10), 0.f, float(i / 10)});
    std::vector<float> volumes(size_t(kZones) * 3, 0.1f);
    std::vector<char> hidden(kHiders, 0);
    const glm::vec3 hero(0.f);
    bool driving = false;
    benchmark::DoNotOptimize(driving);
    for (auto _ : state) {
        for (size_t z = 0; z < zones.size(); ++z) {
            const bool near = glm::distance(hero, zones[z]) < 1000.f;
            for (size_t p = 0; p < 3; ++p) {
                float& v = volumes[z * 3 + p];
                v += ((near ? 1.f : 0.1f) - v) * 0.01f;
            }
        }
        for (char& h : hidden)
            if (bool(h) != driving) h = char(driving);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kZones + kHiders));
}
BENCHMARK(BM_BareDistanceLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
