/*
 * Brings the traffic manager from creation to its running state: one manager is registered, a
 * delayed routine runs the start, and from then on frames feed the timer that calls SlowUpdate.
 * The start has to go in order, since the pedestrian mixes are computed from the sidewalk network
 * and the collected markers, and the warm-up walks those same markers. startDue marks a start
 * still waiting and awaked one that is complete, so enabling again schedules nothing twice. The
 * warm-up goes on as a routine of its own, gathering templates first and filling the pool last.
 */
#include "game/population/traffic/TrafficManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "game/population/BaseNPC.h"
#include "game/population/traffic/CivilianWeightObject.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/shell/QualityManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::TrafficManager, "TrafficManager");

namespace game {

namespace {

// Networks and mixes both take their sector numbers from this grid; with different grids the
// lookups between them would miss.
SectorGrid CurrentGrid() {
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    return sectors ? sectors->Grid() : SectorGrid{};
}

RoadNetwork LoadNetwork(const std::string& resource, const char* fieldName, const SectorGrid& grid) {
    const std::optional<std::string> text =
        resource.empty() ? std::nullopt : engine::Files::LoadTextResource(resource);
    // An empty resource name counts as missing too. The caller gets an empty network rather than
    // an exception, so the start goes on.
    if (!text) {
        engine::Log::Error(std::string("Missing ") + fieldName);
        return {};
    }
    return RoadNetwork::FromText(*text, fieldName, grid);
}

// Templates are held across the warm-up's waits, so by reference: one destroyed meanwhile is
// skipped.
using TemplateList = std::vector<engine::Ref<engine::SceneObject>>;

// A destroyed template reads as null and would match a null prefab, so callers pass only live
// objects.
bool Holds(const TemplateList& list, const engine::SceneObject* prefab) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::SceneObject>& r) { return r.Get() == prefab; });
}

void AddOnce(TemplateList& list, engine::SceneObject* prefab) {
    if (prefab && !Holds(list, prefab)) list.emplace_back(prefab);
}

template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    T* component = ref.Get();
    return component ? &component->Owner() : nullptr;
}

}  // namespace

TrafficManager& TrafficManager::Instance() {
    TrafficManager* manager = instance.Live();
    if (!manager) throw std::runtime_error("TrafficManager is not initialized");
    return *manager;
}

float TrafficManager::Now() { return float(engine::Time::GameTime()); }

void TrafficManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
    // Seeded from a copy of the game's generator, whose own sequence stays untouched.
    engine::RandomGenerator game = engine::Random::Default();
    // The copy's next number is also the next one the game will draw; the XOR keeps the seed from
    // being that same number.
    walkersRandom.SetSeed(game.NextUint() ^ 0x9E3779B9u);
}

void TrafficManager::OnEnable() {
    if (awaked || startDue) return;
    startDue = true;
    StartRoutine(StartAfterDelay());
}

// Clearing the flag lets the next OnEnable schedule a new, full wait.
void TrafficManager::OnDisable() {
    // Switched off alone the wait goes on; only the object's going off ends it.
    if (!Owner().ActiveInHierarchy()) startDue = false;
}

void TrafficManager::OnDestroy() {
    // A second manager that never registered must not unregister the first.
    if (instance.Get() == this) instance.Reset();
}

engine::Routine TrafficManager::StartAfterDelay() {
    co_await engine::WaitSeconds{StartDelay};
    startDue = false;
    // DeferredStart is public and may have been called during the wait.
    if (!awaked) DeferredStart();
}

void TrafficManager::OnFrame() {
    if (awaked && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void TrafficManager::DeferredStart() {
    // Takes over the registration if the manager that held it at OnCreate has gone since.
    if (!instance.Live()) instance.Reset(this);
    LoadRoadPoints();
    // Until the quality settings hand them over, the maxima are the stored densities.
    if (MaxCountVehicles <= 0) MaxCountVehicles = QualityManager::CountVehicles();
    if (MaxCountPedestrians <= 0) MaxCountPedestrians = QualityManager::CountPedestrians();
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SpawnPeriod);
    CollectMarkers();
    InitDistribution();
    PreInitPrefabs();
    deffTransformerSpawnTime = TransformerSpawnCooldown;
    SetTransformersMaxCount(TransformersMaxCountOnHighLevel);
    // Set last, so that OnFrame ticks nothing if a step above throws.
    awaked = true;
}

void TrafficManager::LoadRoadPoints() {
    const SectorGrid grid = CurrentGrid();
    roadNetwork = LoadNetwork(SerializedMapForVehicle, "SerializedMapForVehicle", grid);
    sidewalkNetwork = LoadNetwork(SerializedMapForPedestrian, "SerializedMapForPedestrian", grid);
}

// The mixes are not rebuilt here: InitDistribution has to run after new sidewalks are set.
// DeferredStart loads both maps and so replaces networks set before it.
void TrafficManager::SetRoadPoints(RoadNetwork roads, RoadNetwork sidewalks) {
    roadNetwork = std::move(roads);
    sidewalkNetwork = std::move(sidewalks);
}

void TrafficManager::CollectMarkers() {
    civilianWeightObjects.clear();
    engine::SceneObject* parent = CiviliansWeightPoints.Get();
    if (!parent) return;
    for (CivilianWeightObject* marker : parent->GetComponentsInChildren<CivilianWeightObject>(true))
        civilianWeightObjects.emplace_back(marker);
}

// --- the per-sector pedestrian mixes --------------------------------------------------------

void TrafficManager::InitDistribution() {
    // Markers first give their mix to their own sector and blend it into the paved sectors around;
    // paved sectors still without one then take the mixes of the nearest markers. With at least
    // one live marker, every paved sector thus ends up with a mix.
    sectorToPedestrianDestribution.clear();
    const SectorGrid grid = CurrentGrid();
    const auto hasPavements = [&](int32_t sector) { return sidewalkNetwork.InSector(sector) != nullptr; };
    std::vector<std::pair<CivilianWeightObject*, int32_t>> markers;
    for (const engine::Ref<CivilianWeightObject>& ref : civilianWeightObjects)
        if (CivilianWeightObject* marker = ref.Get()) markers.emplace_back(marker, grid.GetSector(marker->GetTransform().Position()));
    // Without pavements there is nowhere to walk, so missing markers are an error only when the
    // sidewalk network has points.
    if (markers.empty()) {
        if (!sidewalkNetwork.Empty())
            engine::Log::Error("Traffic: no civilian weight markers below CiviliansWeightPoints; no pedestrians spawn");
        return;
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    for (const auto& [marker, k] : markers) {
        const PrefabDistribution& mix = marker->Distribution;
        // A mix already stored through an earlier marker stays, as try_emplace does not overwrite.
        // The marker's own sector gets an entry even without pavements.
        sectorToPedestrianDestribution.try_emplace(k, mix);
        for (const PrefabDistribution::Chance& chance : mix.Chances) {
            engine::SceneObject* prefab = chance.Prefab.Get();
            if (!prefab || !prefab->GetComponent<BaseNPC>()) {
                engine::Log::Error("Weight object '" + marker->Owner().Name() + "' contains not suitable prefab = " +
                                   (prefab ? prefab->Name() : std::string("null")));
                continue;
            }
            if (pool) pool->InitPoolingPrefab(prefab, MarkerCopies);
        }
        for (int32_t sector : grid.GetAroundSectors(k)) {
            if (!hasPavements(sector)) continue;
            auto it = sectorToPedestrianDestribution.find(sector);
            if (it == sectorToPedestrianDestribution.end()) {
                sectorToPedestrianDestribution.emplace(sector, mix);
            } else {
                // The stored mix is one of the inputs, so the result is built apart before
                // replacing it. A third marker is averaged with this result, not with the first
                // two mixes separately.
                PrefabDistribution averaged = PrefabDistribution::AverageDistribution({&it->second, &mix});
                it->second = std::move(averaged);
            }
        }
    }
    for (const auto& [sector, points] : sidewalkNetwork.BySector()) {
        if (points.empty() || sectorToPedestrianDestribution.count(sector)) continue;
        std::vector<std::pair<const PrefabDistribution*, float>> kept;
        float nearest = 0.f;
        for (const auto& [marker, k] : markers) {
            const float d = grid.DistanceInSectors(sector, k);
            // Keeps the markers at the smallest distance, ties included: for distances 3, 2, 2, 4
            // the list takes 3, is emptied for the first 2, gains the second and skips 4. The
            // first marker enters through kept.empty(), so the starting value of nearest does not
            // matter.
            if (kept.empty() || d < nearest) {
                kept.clear();
                nearest = d;
            }
            if (d == nearest) kept.emplace_back(&marker->Distribution, d);
        }
        PrefabDistribution mix = PrefabDistribution::AverageDistanceDistribution(kept);
        if (DebugShowLines) engine::Log::Info("Sector #" + std::to_string(sector) + "\n" + mix.GetStatusForLog());
        sectorToPedestrianDestribution.emplace(sector, std::move(mix));
    }
}

// --- the pool warm-up -----------------------------------------------------------------------

void TrafficManager::PreInitPrefabs() {
    // A warm-up still under way is ended first, so that two never run side by side.
    StopRoutine(warmUp);
    warmUp = StartRoutine(WarmUp());
}

// Each wait hands control back to the game, which spreads the work over many frames. Objects may
// be destroyed meanwhile, so what is held across a wait is a reference or an index, looked up
// again afterwards.
engine::Routine TrafficManager::WarmUp() {
    co_await engine::WaitSeconds{0.5f};
    TemplateList drivers;
    for (engine::SceneObject* d : {ObjectOf(TrafficDriverPrefab), ObjectOf(AutopilotPrefab), ObjectOf(TransformerAutopilotPrefab)})
        AddOnce(drivers, d);
    co_await engine::WaitSeconds{0.5f};
    TemplateList further;
    // The templates of the markers' pedestrians and their controllers.
    for (size_t m = 0; m < civilianWeightObjects.size(); ++m) {
        CivilianWeightObject* marker = civilianWeightObjects[m].Get();
        const size_t chances = marker ? marker->Distribution.Chances.size() : 0;
        for (size_t c = 0; c < chances; ++c) {
            // The count was taken before the waits, so the marker is fetched anew and the index
            // checked against its mix as it is now.
            marker = civilianWeightObjects[m].Get();
            if (!marker || c >= marker->Distribution.Chances.size()) break;
            engine::SceneObject* prefab = marker->Distribution.Chances[c].Prefab.Get();
            if (BaseNPC* npc = prefab ? prefab->GetComponent<BaseNPC>() : nullptr) {
                AddOnce(further, prefab);
                for (const BaseNPC::NPCControllerLink& link : npc->Controllers) AddOnce(further, link.Controller.Get());
            }
            co_await engine::WaitSeconds{0.3f};
        }
    }
    co_await engine::WaitSeconds{1.f};
    // The seated drivers of the driver table, their models and the NPCs they get out as.
    if (game::VehicleDriversWeight* table = VehicleDriversWeight.Get()) {
        std::vector<engine::SceneObject*> chances;
        for (const game::VehicleDriversWeight::VehicleDistribution& entry : table->VehicleDistributions)
            for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances) chances.push_back(chance.Prefab.Get());
        // The raw pointers become references before the first wait, and the table itself is not
        // read again after it.
        for (engine::Ref<engine::SceneObject> prefab : std::vector<engine::Ref<engine::SceneObject>>(chances.begin(), chances.end())) {
            if (engine::SceneObject* object = prefab.Get())
                if (DummyDriver* driver = object->GetComponent<DummyDriver>()) {
                    // Asked before AddOnce, after which the answer would always be yes. The model
                    // is thus added only when its driver is first met.
                    const bool isNew = !Holds(further, object);
                    AddOnce(further, object);
                    if (isNew) AddOnce(further, driver->DriverModel.Get());
                    if (engine::SceneObject* npc = driver->DriverNPC.Get())
                        if (BaseNPC* host = npc->GetComponent<BaseNPC>()) AddOnce(further, &host->Owner());
                }
            co_await engine::WaitSeconds{0.3f};
        }
    }
    co_await engine::WaitSeconds{1.f};
    // The cars' model data, driving controllers and wrecks.
    std::vector<engine::Ref<DrivableVehicle>> cars;
    // The references are copied into the routine's own list, so changes to the four lists during
    // the waits do not disturb the loops.
    for (const auto* list : {&VehiclesPrefab, &CopVehiclesPrefab, &TransformerVehiclesPrefab, &OnlyPlayerVehicles})
        cars.insert(cars.end(), list->begin(), list->end());
    for (const engine::Ref<DrivableVehicle>& ref : cars) {
        if (DrivableVehicle* car = ref.Get()) {
            AddOnce(further, ObjectOf(car->VehicleSpecificPrefab));
            AddOnce(further, car->VehicleControllerPrefab.Get());
        }
        co_await engine::WaitSeconds{0.3f};
    }
    co_await engine::WaitSeconds{1.f};
    // Five copies of each, one template at a time.
    TemplateList prepare = drivers;
    for (const engine::Ref<DrivableVehicle>& ref : cars)
        if (engine::SceneObject* object = ObjectOf(ref)) prepare.emplace_back(object);
    prepare.insert(prepare.end(), further.begin(), further.end());
    for (const engine::Ref<engine::SceneObject>& ref : prepare) {
        // Looked up for each template, as the pool manager may come or go during the waits.
        PoolManager* pool = PoolManager::InstanceOrNull();
        if (engine::SceneObject* prefab = ref.Get(); prefab && pool) {
            // A template that fails is logged and the rest go on; an exception leaving here would
            // end the whole warm-up.
            try {
                pool->InitPoolingPrefab(prefab, PreparedCopies);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Traffic: ") + e.what());
            }
        }
        co_await engine::WaitSeconds{0.3f};
    }
    co_await engine::WaitSeconds{2.f};
    engine::CollectGarbage();
}

}  // namespace game
