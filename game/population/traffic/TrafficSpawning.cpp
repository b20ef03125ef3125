// The traffic manager's once-a-second top-up: where a car or a pedestrian may appear, which
// car comes (police by the wanted stars, robot cars by the player's level), who drives it, and
// the before-return callbacks that give every count back.

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Player.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/population/BaseNPC.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/traffic/FastSpawnArea.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/transformer/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

const glm::quat kSpawnNoRotation(1.f, 0.f, 0.f, 0.f);

// Drops dead references along with the item, so a list also sheds entries whose objects were
// destroyed. With a null item just the dead ones go.
template <class T>
void Forget(std::vector<engine::Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item || !r.Get(); });
}

// Returns the object to the pool while it still hangs under `parent`.
void ReturnIfChildOf(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::SceneObject>& parent) {
    engine::SceneObject* o = object.Get();
    engine::SceneObject* p = parent.Get();
    if (!o || !p) return;
    const engine::Transform* up = o->GetTransform().Parent();
    // A driver who got out no longer hangs under the car and must survive its return; without this
    // test he would vanish with it.
    if (!up || &up->Owner() != p) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(o);
}

}  // namespace

// --- the tick -------------------------------------------------------------------------------

void TrafficManager::SlowUpdate() {
    // Spawning and calling off the chase run foreign hooks that may destroy the manager, so this
    // reference is tested before members are used again.
    const engine::Ref<TrafficManager> self(this);
    // A count below zero would let too many in: with a maximum of 5 and a count of -2, seven
    // pedestrians would fit instead of five.
    currentPedestrianCount = std::max(currentPedestrianCount, 0);
    // The stars gone, the police chase is called off.
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    const int32_t stars = StarsFrom(factions ? factions->GetPlayerRelationsValue(Faction::Police) : 0.f);
    // chaseStars holds the stars of the previous tick, so the chase is called off once, on the
    // change from wanted to not wanted, and not on each quiet tick.
    if (chaseStars > 0 && stars == 0) {
        chaseStars = 0;
        CallOffChase();
        if (!self.Get()) return;
    }
    chaseStars = stars;
    if (MaxCountVehicles - currentVehicleCount > 0) {
        const int32_t spawned = SpawnTraffic(1, roadNetwork, [this](RoadPoint& p) { return SpawnVehicleAtPoint(p); });
        if (!self.Get()) return;
        // Added after the spawn has returned. A car that went back to the pool meanwhile has
        // already taken one off through its callback, and this addition evens it out.
        currentVehicleCount += spawned;
    }
    if (MaxCountPedestrians - currentPedestrianCount > 0) {
        const int32_t spawned =
            SpawnTraffic(1, sidewalkNetwork, [this](RoadPoint& p) { return SpawnPedestrtianAtPoint(p); });
        if (!self.Get()) return;
        currentPedestrianCount += spawned;
    }
    UpdateTransformerSpawnRate();
}

// Looks for a place in the active sectors and calls spawnAtPoint until enough have appeared.
// Sectors and points are walked from a random start and wrap round, so none is tried twice: four
// sectors starting at 2 go 2, 3, 0, 1. Returns how many appeared, 0 when spawning is barred or
// there is no sector manager.
int32_t TrafficManager::SpawnTraffic(int32_t countToSpawn, const RoadNetwork& network, const SpawnAtPoint& spawnAtPoint) {
    if (countToSpawn == 0 || !isAllowedSpawnTraffic) return 0;
    SectorManager* sectors = SectorManager::InstanceOrNull();
    if (!sectors) return 0;
    currentActiveSectors.clear();
    sectors->GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const glm::vec3 center = sectors->DynamicWorldCenter();
    const float radius = sectors->DynamicSectorSize();
    const engine::Ref<TrafficManager> self(this);
    int32_t spawned = 0;
    const int32_t sectorCount = int32_t(currentActiveSectors.size());
    const int32_t firstSector = engine::Random::Range(0, sectorCount);
    for (int32_t s = 0; s < sectorCount; ++s) {
        const std::vector<RoadPoint*>* points = network.InSector(currentActiveSectors[(firstSector + s) % sectorCount]);
        if (!points) continue;
        const int32_t pointCount = int32_t(points->size());
        const int32_t firstPoint = engine::Random::Range(0, pointCount);
        for (int32_t i = 0; i < pointCount; ++i) {
            RoadPoint* point = (*points)[(firstPoint + i) % pointCount];
            // Points within the dynamic radius of the world's centre are skipped, so traffic
            // appears beyond it and not in the middle of the scene.
            if (glm::distance(point->Point, center) <= radius) continue;
            spawned += spawnAtPoint(*point);
            // A spawn's hooks may have taken the manager (and its networks) away.
            if (!self.Get()) return spawned;
            // A point that yields 0 costs nothing: the walk goes on to the next one until the
            // wanted number is reached.
            if (spawned >= countToSpawn) return spawned;
        }
    }
    return spawned;
}

// Just the number of hits matters; what lands in the array is not read. The layer mask decides
// which colliders can block a place.
bool TrafficManager::PlaceTaken(const glm::vec3& at, float radius) {
    arrayForOverlapSphereNonAlloc[0] = nullptr;
    return engine::Physics::OverlapSphereNonAlloc(at, radius, arrayForOverlapSphereNonAlloc, CollisionDetectionLayes) > 0;
}

// --- pedestrians ----------------------------------------------------------------------------

int32_t TrafficManager::SpawnPedestrtianAtPoint(RoadPoint& point) {
    if (point.RoadLinks.empty()) return 0;
    RoadPoint* destination = BestDestinationPoint(point);
    if (!destination || point.LineCount <= 0) return 0;
    // Lines are numbered from 1 to LineCount, while the random range starts at 0 and leaves out
    // its upper end.
    int32_t line = engine::Random::Range(0, point.LineCount) + 1;
    glm::vec3 start, end;
    bool free = false;
    for (int32_t tries = 0; tries < point.LineCount; ++tries) {
        CalcTargetSidewalkPoint(point, *destination, line, start, end);
        if (!PlaceTaken(start, PedestrianPlaceRadius)) {
            free = true;
            break;
        }
        // Steps to the next line and wraps from the last to the first. With three lines and a
        // start at 2 the order is 2, 3, 1, so each line is tested once before the point is given
        // up.
        line = line % point.LineCount + 1;
    }
    if (!free) return 0;
    const int32_t sector = SectorOf(point.Point);
    auto mix = sectorToPedestrianDestribution.find(sector);
    // A sector without a pedestrian mix of its own gets nobody.
    engine::SceneObject* prefab = mix == sectorToPedestrianDestribution.end() ? nullptr : mix->second.GetRandomPrefab();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return 0;
    const engine::Ref<TrafficManager> self(this);
    BaseNPC* npc = pool->GetFromPool<BaseNPC>(prefab, start, kSpawnNoRotation);
    // Taking an object from the pool may run hooks, so the manager is tested before its list is
    // touched.
    if (!self.Get() || !npc) return 0;
    const engine::Ref<BaseNPC> npcRef(npc);
    spawnedNpcs.push_back(npcRef);
    // Undoes the listing just done and the count that SlowUpdate adds for the returned 1. Both
    // references are resolved when the callback runs, as the manager may be gone by then.
    pool->AddBeforeReturnEvent(&npc->Owner(), [self, npcRef](engine::SceneObject&) {
        TrafficManager* manager = self.Get();
        if (!manager) return;
        Forget(manager->spawnedNpcs, npcRef.Get());
        --manager->currentPedestrianCount;
    });
    // A pooled pedestrian may have been used before, so its water sensor starts afresh.
    if (WaterSensor* sensor = npc->Owner().GetComponentInChildren<WaterSensor>(true)) sensor->Reset();
    npc->GetTransform().SetParent(&GetTransform(), true);
    npc->GetTransform().SetRotation(kSpawnNoRotation);
    const Faction faction = npc->StatusNpc.Get() ? npc->StatusNpc.Get()->Faction : Faction::NoneFaction;
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    BaseControllerNPC* controller = nullptr;
    // Pedestrians of a faction hostile to the player get the smart controller with him as target;
    // the others get the walking one with a path. An NPC without a status counts as NoneFaction.
    if (factions && factions->GetPlayerRelations(faction) == Relations::Hostile) {
        npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
        // ChangeController may have removed the NPC and its controller, so the NPC is tested
        // before the pointer is cast.
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npcRef.Get() ? controller : nullptr)) {
            const PlayerManager* players = PlayerManager::Instance();
            if (HitEntity* hero = players ? players->PlayerAsTarget() : nullptr) smart->AddTarget(hero, false);
            smart->InitBackToDummyLogic();
        }
    } else {
        npc->ChangeController(BaseNPC::NPCControllerType::Pedestrian, controller);
        // CalmDownCops switches police NPCs back to this type, so one spawned peacefully returns
        // to walking.
        if (BaseNPC* live = npcRef.Get()) live->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (auto* walker = dynamic_cast<PedestrianHumanoidController*>(npcRef.Get() ? controller : nullptr))
            walker->InitPedestrianPath(&point, destination, line);
    }
    // Stays 1 even if the NPC was returned while its controller changed: its callback has then
    // taken one off already, and this 1 restores the balance.
    return 1;
}

// --- cars -----------------------------------------------------------------------------------

int32_t TrafficManager::StarsFrom(float policeRelation) {
    // Only a standing below 0 is wanted, as the factions' own wanted level counts it.
    if (!(policeRelation < 0.f)) return 0;
    // Half a star for each point below zero, cut to a whole number and capped at MaxStars. A
    // relation of -1 gives 0.5 and so no star, -2 gives one, and -5 gives 2.5 and so two.
    return std::clamp(int32_t(std::fabs(policeRelation) * 0.5f), 0, MaxStars);
}

// Says whether a police car may come now, and on the way brings the star count, the police limit
// and the density maxima up to date. The switch works on the stars of the previous call, so the
// maxima follow one call behind. Two and four stars leave the maxima as they were.
bool TrafficManager::CheckCopsSpawn() {
    switch (currStarsCount) {
        case 5:
            // Saved on the first change alone; going from three stars to five would otherwise
            // store the police value as the one to restore.
            if (!raisedMaxima) SaveMaxima();
            MaxCountVehicles = MaxCountPedestrians = 6;
            break;
        case 3:
        case 1:
            if (!raisedMaxima) SaveMaxima();
            MaxCountVehicles = MaxCountPedestrians = 5;
            break;
        case 0:
            // The chase is over: the densities the police raised go back to the settings'.
            if (raisedMaxima) {
                MaxCountVehicles = maximaBeforePolice[0];
                MaxCountPedestrians = maximaBeforePolice[1];
                raisedMaxima = false;
            }
            break;
        default: break;
    }
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    const float v = factions ? factions->GetPlayerRelationsValue(Faction::Police) : 0.f;
    const int32_t stars = StarsFrom(v);
    maxCopsVehicle = CopsPerStar * stars;
    currStarsCount = stars;
    if (v > -2.f) return false;
    // The cooldown runs from the moment the police limit was last filled, not from each car. Until
    // the limit is reached, cars may follow one another tick by tick.
    return Now() - lastCopsSpawnTime >= CopsSpawnCooldown && currentCopsVehicleCount < maxCopsVehicle;
}

int32_t TrafficManager::SectorOf(const glm::vec3& position) const {
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    // Without a sector manager a default grid does the sum, so a position still gets a sector.
    return sectors ? sectors->GetSector(position) : SectorGrid{}.GetSector(position);
}

void TrafficManager::SaveMaxima() {
    maximaBeforePolice = {MaxCountVehicles, MaxCountPedestrians};
    raisedMaxima = true;
}

// Below level 9 a third of the full number is allowed, from 9 to 16 two thirds, above that all of
// it. With 9 set that makes 3, 6 and 9. Without player info the level counts as 0.
int32_t TrafficManager::TransformersMaxCount() const {
    const int32_t m = TransformersMaxCountOnHighLevel;
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    const int32_t level = info ? PlayerInfoManager::Level() : 0;
    if (level < 9) return m / 3;
    if (level <= 16) return 2 * m / 3;
    return m;
}

// Rounds down to a multiple of three so that the thirds in TransformersMaxCount come out whole: 10
// becomes 9, and 2 becomes 0, which allows none.
void TrafficManager::SetTransformersMaxCount(int32_t value) { TransformersMaxCountOnHighLevel = value - value % 3; }

void TrafficManager::UpdateTransformerSpawnRate() {
    TransformerSpawnCooldown = FastSpawnArea::PlayerInArea() ? 1.f : deffTransformerSpawnTime;
}

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = Now(); }

// Tries robot cars first, then police, then ordinary traffic, and reports the choice through kind.
// The result is null when the chosen list is empty or the picked entry is dead;
// SpawnVehicleAtPoint then gives up on the point.
DrivableVehicle* TrafficManager::ChooseCar(CarKind& kind) {
    auto pick = [](const std::vector<engine::Ref<DrivableVehicle>>& list) -> DrivableVehicle* {
        if (list.empty()) return nullptr;
        return list[size_t(engine::Random::Range(0, int32_t(list.size())))].Get();
    };
    // Inside a fast spawn area the cooldown is ignored. Elsewhere a default time below 1 turns
    // robot cars off altogether.
    const bool transformerTime =
        FastSpawnArea::PlayerInArea() ||
        (deffTransformerSpawnTime >= 1.f && Now() - lastTransformerSpawnTime > TransformerSpawnCooldown);
    // A kind without its cars or its driver is skipped for the ordinary traffic.
    const bool transformersReady = !TransformerVehiclesPrefab.empty() && TransformerAutopilotPrefab.Get();
    const bool copsReady = !CopVehiclesPrefab.empty() && AutopilotPrefab.Get();
    if (transformerTime && currentTransformersCount < TransformersMaxCount() && transformersReady) {
        // Called for its side effects: the stars and maxima must stay current even when a robot
        // car takes this turn.
        CheckCopsSpawn();
        kind = CarKind::Transformer;
        return pick(TransformerVehiclesPrefab);
    }
    // CheckCopsSpawn stands first so that it runs even when the police templates are missing; the
    // other way round, && would skip its updates.
    if (CheckCopsSpawn() && copsReady) {
        engine::Log::Info("Spawm police cars");
        kind = CarKind::Police;
        return pick(CopVehiclesPrefab);
    }
    kind = CarKind::Ordinary;
    return pick(VehiclesPrefab);
}

// Uses the car's marked driver position, or the car's own transform where none is set, raised by
// DriverLift along the world's vertical axis.
void TrafficManager::DriverPose(DrivableVehicle& car, glm::vec3& position, glm::quat& rotation) {
    const engine::Transform* at = car.VehiclePoints.TrafficDriverPosition.Get();
    const engine::Transform& point = at ? *at : car.GetTransform();
    position = point.Position() + glm::vec3(0.f, DriverLift, 0.f);
    rotation = point.Rotation();
}

// The callback takes one off without asking whether the car was counted, so the caller must add
// exactly one: by hand for a race car, through the returned 1 for a traffic car.
void TrafficManager::RegisterVehicleCount(DrivableVehicle& car) {
    const engine::Ref<TrafficManager> self(this);
    const engine::Ref<DrivableVehicle> carRef(&car);
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->AddBeforeReturnEvent(&car.Owner(), [self, carRef](engine::SceneObject&) {
            TrafficManager* manager = self.Get();
            if (!manager) return;
            Forget(manager->spawnedVehicle, carRef.Get());
            Forget(manager->spawnableVeicle, carRef.Get());
            --manager->currentVehicleCount;
        });
}

void TrafficManager::RegisterDriverReturn(DrivableVehicle& car, engine::SceneObject& driver) {
    const engine::Ref<DrivableVehicle> carRef(&car);
    const engine::Ref<engine::SceneObject> carObject(&car.Owner()), driverRef(&driver);
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->AddBeforeReturnEvent(&car.Owner(), [carRef, carObject, driverRef](engine::SceneObject&) {
            // The faction is cleared only from a car nobody sits in; with a current driver it
            // stays as it is.
            if (DrivableVehicle* vehicle = carRef.Get(); vehicle && !vehicle->CurrentDriver.Get())
                if (VehicleStatus* status = vehicle->GetVehicleStatus()) status->Faction = Faction::NoneFaction;
            ReturnIfChildOf(driverRef, carObject);
        });
}

// Puts a visible driver into the car and gives the car his faction. The driver is drawn by the
// car's template, not by the car itself, which is why callers keep a reference to the template.
// Without a weight table, a matching driver or a pool the car stays as it is.
void TrafficManager::SeatDummyDriver(DrivableVehicle& car, const DrivableVehicle* prefab) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    // The member of the same name hides the type inside the class, hence the full qualification.
    game::VehicleDriversWeight* table = VehicleDriversWeight.Get();
    DummyDriver* driverPrefab = table ? table->GetVehicleDriver(prefab) : nullptr;
    if (!pool || !driverPrefab) return;
    const engine::Ref<DrivableVehicle> carRef(&car);
    DummyDriver* dummy = pool->GetFromPool<DummyDriver>(driverPrefab, car.GetTransform().Position(), car.GetTransform().Rotation());
    if (!dummy || !carRef.Get()) return;
    const engine::Ref<DummyDriver> dummyRef(dummy);
    // Registered before InitDriver, so that a dummy sent straight back below for lack of a model
    // is also shut down properly.
    pool->AddBeforeReturnEvent(&dummy->Owner(), [dummyRef](engine::SceneObject&) {
        if (DummyDriver* d = dummyRef.Get()) d->DeInitDriver();
    });
    dummy->GetTransform().SetParent(&car.GetTransform(), true);
    dummy->InitDriver(&car);
    if (!carRef.Get() || !dummyRef.Get()) return;
    // A driver template without a model seats nobody: the car drives without an NPC.
    if (!dummy->HaveDriver()) {
        pool->ReturnToPool(&dummy->Owner());
        return;
    }
    if (VehicleStatus* status = car.GetVehicleStatus()) status->Faction = dummy->DriverFaction();
}

// Places one car on a free line of the point and gives it a driver. Returns 1 once a car is out,
// which SlowUpdate adds to the count, and 0 if nothing appeared. If no driver comes from the pool,
// the car still stands there and still counts.
int32_t TrafficManager::SpawnVehicleAtPoint(RoadPoint& point) {
    if (point.RoadLinks.empty()) return 0;
    RoadPoint* destination = BestDestinationPoint(point);
    if (!destination) return 0;
    CarKind kind = CarKind::Ordinary;
    // The car is chosen before the place is tested, because the space to keep free depends on its
    // length.
    DrivableVehicle* prefab = ChooseCar(kind);
    if (!prefab) {
        // Logged once per manager, as the same failure would otherwise repeat for point after
        // point.
        if (!emptyKindLogged) engine::Log::Error("Traffic: no car template to spawn (VehiclesPrefab is empty or holds none)");
        emptyKindLogged = true;
        return 0;
    }
    const VehicleSpecific* specific = prefab->VehicleSpecificPrefab.Get();
    const float radius = specific ? specific->MaxLength : 0.f;
    if (point.LineCount <= 0) return 0;
    int32_t line = engine::Random::Range(0, point.LineCount) + 1;
    glm::vec3 start, end;
    bool free = false;
    // Goes round the lines as for pedestrians, starting from a random one and testing each once.
    for (int32_t tries = 0; tries < point.LineCount; ++tries) {
        CalcTargetPoint(point, *destination, line, start, end);
        if (!PlaceTaken(start, radius)) {
            free = true;
            break;
        }
        line = line % point.LineCount + 1;
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!free || !pool) return 0;

    const engine::Ref<TrafficManager> self(this);
    const engine::Ref<DrivableVehicle> prefabRef(prefab);
    DrivableVehicle* car = pool->GetFromPool<DrivableVehicle>(prefab, start, kSpawnNoRotation);
    if (!self.Get() || !car) return 0;
    const engine::Ref<DrivableVehicle> carRef(car);
    if (car->GetComponent<PoliceSiren>())
        if (GameManager* hub = GameManager::Instance()) {
            auto& list = hub->policeVehicles;
            // The pool may hand out the same object again, so a police car already listed is not
            // entered a second time.
            const bool present = std::any_of(list.begin(), list.end(), [car](const auto& r) { return r.Get() == &car->Owner(); });
            if (!present) list.emplace_back(&car->Owner());
        }
    car->GetTransform().SetParent(&GetTransform(), true);
    car->GetTransform().SetRotation(kSpawnNoRotation);
    spawnedVehicle.push_back(carRef);
    spawnableVeicle.push_back(carRef);

    glm::vec3 driverAt;
    glm::quat driverRotation;
    DriverPose(*car, driverAt, driverRotation);
    const engine::Ref<TrafficManager> manager(this);
    engine::SceneObject* driver = nullptr;
    Autopilot* autopilot = nullptr;
    TrafficDriver* trafficDriver = nullptr;
    // Fetches the driver that suits the kind and registers what must happen before he goes back:
    // the slot is freed where the kind has one, and the driver is shut down. He is attached to the
    // car further down.
    switch (kind) {
        case CarKind::Transformer: {
            autopilot = pool->GetFromPool<TransformerAutopilot>(TransformerAutopilotPrefab.Get(), driverAt, driverRotation);
            if (!autopilot) break;
            driver = &autopilot->Owner();
            // The car takes over the robot's maximum health, filled to the top: a robot with 300
            // gives a car with 300 of 300.
            if (const CarTransformer* robotCar = car->GetComponent<CarTransformer>())
                if (engine::SceneObject* robot = robotCar->NPCRobotPrefab.Get())
                    if (const HumanoidStatusNPC* robotStatus = robot->GetComponentInChildren<HumanoidStatusNPC>(true))
                        if (VehicleStatus* status = car->GetVehicleStatus())
                            status->Health.Setup(robotStatus->Health.Max, robotStatus->Health.Max);
            ++currentTransformersCount;
            const engine::Ref<Autopilot> pilot(autopilot);
            pool->AddBeforeReturnEvent(driver, [manager, pilot](engine::SceneObject&) {
                // The two references are tested separately, so the slot is freed even if the
                // autopilot is gone, and the other way round.
                if (TrafficManager* m = manager.Get()) m->FreeTransformerVehicleSlot();
                if (Autopilot* a = pilot.Get()) a->DeInit();
            });
            break;
        }
        case CarKind::Police: {
            autopilot = pool->GetFromPool<Autopilot>(AutopilotPrefab.Get(), driverAt, driverRotation);
            if (!autopilot) break;
            driver = &autopilot->Owner();
            ++currentCopsVehicleCount;
            const engine::Ref<Autopilot> pilot(autopilot);
            pool->AddBeforeReturnEvent(driver, [manager, pilot](engine::SceneObject&) {
                Autopilot* a = pilot.Get();
                // An officer let out gives the slot back when he goes home; with nobody let out
                // (a seated driver without anyone to get out as) the car gives it back.
                if (a && !a->DriverWasKilled) {
                    if (a->DriverExit && a->instanceDriver.Get()) a->ChangeDropedCopKillEvent();
                    else if (TrafficManager* m = manager.Get()) m->FreeCopVehicleSlot();
                }
                // Fetched again, since the calls above may have destroyed the autopilot.
                if ((a = pilot.Get())) a->DeInit();
            });
            break;
        }
        case CarKind::Ordinary: {
            trafficDriver = pool->GetFromPool<TrafficDriver>(TrafficDriverPrefab.Get(), driverAt, driverRotation);
            if (!trafficDriver) break;
            driver = &trafficDriver->Owner();
            const engine::Ref<TrafficDriver> pilot(trafficDriver);
            pool->AddBeforeReturnEvent(driver, [pilot](engine::SceneObject&) {
                if (TrafficDriver* d = pilot.Get()) d->DeInit();
            });
            break;
        }
    }
    if (!self.Get() || !carRef.Get()) return 1;
    const engine::Ref<engine::SceneObject> driverRef(driver);

    // The car's callbacks; each does its own part, whatever ran before it.
    RegisterVehicleCount(*car);
    const engine::Ref<engine::SceneObject> carObject(&car->Owner());
    // The callback is registered before the dummy driver exists, so it shares a holder that is
    // filled once he is seated. If nobody sits down, the holder stays empty and the callback does
    // nothing.
    auto seated = std::make_shared<engine::Ref<engine::SceneObject>>();
    if (kind != CarKind::Transformer)
        pool->AddBeforeReturnEvent(&car->Owner(), [seated, carObject](engine::SceneObject&) { ReturnIfChildOf(*seated, carObject); });
    if (driver) RegisterDriverReturn(*car, *driver);

    if (engine::SceneObject* d = driverRef.Get()) d->GetTransform().SetParent(&car->GetTransform(), true);
    if (kind != CarKind::Transformer) {
        SeatDummyDriver(*car, prefabRef.Get());
        if (!carRef.Get()) return 1;
        // The driver may have been refused for lack of a model, so the car is asked who is really
        // seated.
        if (DummyDriver* dummy = car->DummyDriver.Get()) *seated = engine::Ref<engine::SceneObject>(&dummy->Owner());
    }
    const glm::vec3 along = end - start;
    // The car is turned after its drivers are attached, so they turn with it. If start and end
    // coincide there is no direction to normalize, and the car keeps its present rotation.
    if (glm::length(along) > 1e-4f) car->GetTransform().SetRotation(engine::Quaternion::LookRotation(glm::normalize(along)));

    engine::Body* body = car->MainRigidbody();
    switch (kind) {
        case CarKind::Transformer:
            if (VehicleStatus* status = car->GetVehicleStatus()) status->Faction = Faction::Transformer;
            // The autopilot is a plain pointer; driverRef tells whether its object is still alive.
            if (autopilot && driverRef.Get()) autopilot->InitChase(body);
            // The wait starts when the last allowed robot car is out. With a limit of 3, the first
            // two leave the time alone and the third sets it.
            if (currentTransformersCount >= TransformersMaxCount()) lastTransformerSpawnTime = Now();
            break;
        case CarKind::Police:
            if (autopilot && driverRef.Get()) autopilot->InitChase(body);
            // As with the robot cars, filling the limit starts the cooldown that CheckCopsSpawn
            // tests.
            if (currentCopsVehicleCount >= maxCopsVehicle) lastCopsSpawnTime = Now();
            break;
        case CarKind::Ordinary:
            // The driver gets the same destination and line the place was worked out from, so he
            // sets off the way the car already faces.
            if (trafficDriver && driverRef.Get())
                trafficDriver->Init(body, car->VehiclePoints.TrafficDriverPosition.Get(), &point, destination, line);
            break;
    }
    return 1;
}

}  // namespace game
