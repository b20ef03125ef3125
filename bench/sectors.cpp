// Cost of the sector grid as the city uses it: where-is-it queries for many objects, the
// stash switching a sector's objects when the camera crosses into the next sector (which
// must grow with the objects switched, not with their square), and positional sounds on
// pooled objects. Each is set beside the bare work it wraps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/runtime/sectors/StashManager.h"
#include "game/runtime/sound/PointSoundManager.h"

namespace {

constexpr int kPositions = 10000;

// A world with the main camera in sector 55 and a sector manager at the origin.
struct SectorWorld {
    SectorWorld() {
        engine::Log::SetQuiet(true);
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        sectors = world.CreateObject("Sectors").AddComponent<game::SectorManager>();
    }
    ~SectorWorld() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
    engine::World world;
    engine::SceneObject* camera = nullptr;
    game::SectorManager* sectors = nullptr;
};

std::vector<glm::vec3> PositionsInTheGrid(int count) {
    engine::RandomGenerator random(11);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < count; ++i) positions.emplace_back(random.Range(-499.f, 499.f), 0.f, random.Range(-499.f, 499.f));
    return positions;
}

void SectorQueries(benchmark::State& state) {
    SectorWorld bench;
    const std::vector<glm::vec3> positions = PositionsInTheGrid(kPositions);
    for (auto _ : state) {
        int active = 0;
        for (const glm::vec3& p : positions) {
            benchmark::DoNotOptimize(bench.sectors->GetSector(p));
            active += bench.sectors->IsInActiveSector(p) ? 1 : 0;
        }
        benchmark::DoNotOptimize(active);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(SectorQueries);

// The same two questions answered with the index arithmetic written out.
void BareSectorIndex(benchmark::State& state) {
    SectorWorld bench;
    const std::vector<glm::vec3> positions = PositionsInTheGrid(kPositions);
    const std::vector<int32_t> block = bench.sectors->ActiveSectors();
    const int32_t viewer = bench.sectors->ViewerSector();
    const auto index = [](const glm::vec3& p) {
        if (p.x < -500.f || p.x > 500.f || p.z < -500.f || p.z > 500.f) return -1;
        const int x = int((p.x + 500.f) / 100.f), z = int((p.z + 500.f) / 100.f);
        return x < 10 && z < 10 ? x + z * 10 : -1;
    };
    for (auto _ : state) {
        int active = 0;
        for (const glm::vec3& p : positions) {
            benchmark::DoNotOptimize(index(p));
            const int sector = index(p);
            active += sector >= 0 && (sector == viewer || std::find(block.begin(), block.end(), sector) != block.end());
        }
        benchmark::DoNotOptimize(active);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BareSectorIndex);

// Objects spread evenly over the 100 sectors, managed by the stash; the camera steps between
// sectors 55 and 56, so each crossing switches the objects of three sectors on and three off.
struct StashWorld : SectorWorld {
    explicit StashWorld(int objects) {
        stash = world.CreateObject("City").AddComponent<game::StashManager>();
        engine::RandomGenerator random(5);
        for (int i = 0; i < objects; ++i) {
            engine::SceneObject& o = world.CreateObject("Prop");
            o.GetTransform().SetPosition({random.Range(-499.f, 499.f), 0.f, random.Range(-499.f, 499.f)});
            stash->ObjectsToManage.emplace_back(&o);
            props.push_back(&o);
        }
        world.Frame(0.02f);  // the stash's start and the first evaluation
        sectors->AddOnActivateListener([this](const std::vector<int32_t>& s) { activated.push_back(s); });
        sectors->AddOnDeactivateListener([this](const std::vector<int32_t>& s) { deactivated.push_back(s); });
        Cross();
        Cross();
    }
    // Into the other one of sectors 55 and 56, evaluated at once.
    void Cross() {
        inFirst = !inFirst;
        camera->GetTransform().SetPosition({inFirst ? 50.f : 150.f, 0.f, 50.f});
        sectors->SectorStatusUpdate();
    }
    game::StashManager* stash = nullptr;
    std::vector<engine::SceneObject*> props;
    std::vector<std::vector<int32_t>> activated, deactivated;  // of the two warm-up crossings
    bool inFirst = true;
};

void StashCrossing(benchmark::State& state) {
    StashWorld bench(int(state.range(0)));
    for (auto _ : state) bench.Cross();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StashCrossing)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

// The same crossings as switches of the same objects by hand: the sectors' lists made up
// front, the activated and deactivated sectors those the stash was given.
void BareStashCrossing(benchmark::State& state) {
    StashWorld bench(int(state.range(0)));
    std::vector<std::vector<engine::SceneObject*>> bySector(100);
    for (engine::SceneObject* o : bench.props) {
        const int32_t sector = bench.sectors->GetSector(o->GetTransform().Position());
        if (sector >= 0) bySector[size_t(sector)].push_back(o);
    }
    size_t crossing = 0;
    for (auto _ : state) {
        const size_t c = crossing++ % 2;
        for (int32_t s : bench.activated[c])
            for (engine::SceneObject* o : bySector[size_t(s)]) o->SetActive(true);
        for (int32_t s : bench.deactivated[c])
            for (engine::SceneObject* o : bySector[size_t(s)]) o->SetActive(false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BareStashCrossing)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

// Positional sounds: a batch of one-shots, then a frame long enough for every copy to go back.
constexpr int kSoundsPerBatch = 50;

struct SoundWorld {
    SoundWorld() {
        engine::Log::SetQuiet(true);
        pool = world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        pointSound = &engine::TemplateLibrary::Of(world).Create("PointSound");
        pointSound->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Horn", 0.01f});
        engine::SceneObject& o = world.CreateObject("Sounds");
        o.SetActive(false);
        player = o.AddComponent<game::PointSoundManager>();
        player->pointSound.object.Reset(pointSound);
        for (int i = 0; i < 3; ++i) {
            game::PointSoundManager::AudioClipConfig record;
            record.clip = clip;
            record.type = i == 1 ? game::TypeOfSound::Explosion : game::TypeOfSound::Klaxon;
            player->AudioClips.push_back(record);
        }
        o.SetActive(true);
        pool->InitPoolingPrefab(pointSound, kSoundsPerBatch);
    }
    engine::World world;
    game::PoolManager* pool = nullptr;
    engine::SceneObject* pointSound = nullptr;
    engine::AudioClipHandle clip;
    game::PointSoundManager* player = nullptr;
};

void PlaySoundAtPoint(benchmark::State& state) {
    SoundWorld bench;
    for (auto _ : state) {
        for (int i = 0; i < kSoundsPerBatch; ++i) bench.player->PlaySoundAtPoint({float(i), 0.f, 0.f}, game::TypeOfSound::Klaxon);
        bench.world.Frame(0.05f);
    }
    state.SetItemsProcessed(state.iterations() * kSoundsPerBatch);
}
BENCHMARK(PlaySoundAtPoint);

// The same batch as bare pool issues with a delayed return.
void BarePoolIssueWithDelayedReturn(benchmark::State& state) {
    SoundWorld bench;
    for (auto _ : state) {
        for (int i = 0; i < kSoundsPerBatch; ++i) {
            engine::SceneObject* copy = bench.pool->GetFromPool(bench.pointSound, {float(i), 0.f, 0.f}, glm::quat(1, 0, 0, 0));
            auto* source = copy->GetComponent<engine::AudioSource>();
            source->SetClip(bench.clip);
            source->SetVolume(1.f);
            source->Play();
            bench.pool->ReturnToPoolWithDelay(copy, bench.clip->length);
        }
        bench.world.Frame(0.05f);
    }
    state.SetItemsProcessed(state.iterations() * kSoundsPerBatch);
}
BENCHMARK(BarePoolIssueWithDelayedReturn);

}  // namespace
