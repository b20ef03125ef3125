// What the rest of the game asks of the traffic manager: slots that drivers and NPCs take and
// give back, the density, clearing and calming the traffic, and the race cars.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/missions/races/Racer.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

// glm takes the real part first, so (1, 0, 0, 0) is the identity rotation.
const glm::quat kNoRotation(1.f, 0.f, 0.f, 0.f);

// Seated at its wheel, or on his way in or out of it.
bool DrivenByPlayer(const DrivableVehicle& vehicle) {
    const DriverStatus* driver = vehicle.CurrentDriver.Get();
    if (driver && driver->IsPlayer()) return true;
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // The last car counts as his while inVehicle is set; after that a car he merely left behind is
    // cleared like the rest.
    return entry && entry->inVehicle && entry->LastDrivableVehicle.Get() == &vehicle;
}

}  // namespace

// Counts an NPC brought in from outside the top-up and lists it, so that ClearTraffic and
// CalmDownCops reach it too. The count rises even with a null npc or without a pool. The callback
// takes the NPC off the list but leaves the count alone, unlike the one set in
// SpawnPedestrtianAtPoint, which does both.
void TrafficManager::TakePedestrianSlot(BaseNPC* npc) {
    ++currentPedestrianCount;
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!npc || !pool) return;
    const engine::Ref<BaseNPC> npcRef(npc);
    spawnedNpcs.push_back(npcRef);
    const engine::Ref<TrafficManager> self(this);
    pool->AddBeforeReturnEvent(&npc->Owner(), [self, npcRef](engine::SceneObject&) {
        if (TrafficManager* manager = self.Get())
            std::erase_if(manager->spawnedNpcs, [&](const engine::Ref<BaseNPC>& r) { return r.Get() == npcRef.Get(); });
    });
}

// One number caps both kinds, with its fraction cut off: 7.9 gives a maximum of 7 for each. What
// is already out stays; the top-up just stops adding until the counts fall below the maximum.
void TrafficManager::ChangeTrafficDensity(float value) { MaxCountVehicles = MaxCountPedestrians = int32_t(value); }

// Both loops walk a copy of their list, because returning an object to the pool runs callbacks
// that erase from the member list and would break the iteration. The self reference is tested
// after each step, since the hooks may destroy the manager.
void TrafficManager::CalmDownCops() {
    const engine::Ref<TrafficManager> self(this);
    for (const engine::Ref<BaseNPC>& ref : std::vector<engine::Ref<BaseNPC>>(spawnedNpcs)) {
        BaseNPC* npc = ref.Get();
        if (!npc || !npc->StatusNpc.Get() || npc->StatusNpc.Get()->Faction != Faction::Police) continue;
        npc->ChangeController(npc->QuietControllerType);
        if (!self.Get()) return;
    }
    for (const engine::Ref<DrivableVehicle>& ref : std::vector<engine::Ref<DrivableVehicle>>(spawnedVehicle)) {
        DrivableVehicle* car = ref.Get();
        Autopilot* autopilot = car ? car->GetComponentInChildren<Autopilot>() : nullptr;
        if (!autopilot) continue;
        // The driver spawned with a car hangs under it, so returning the parent takes the car
        // away, and the car's own callbacks then lower the count and bring the driver back.
        engine::Transform* parent = autopilot->GetTransform().Parent();
        if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && parent) pool->ReturnToPool(&parent->Owner());
        if (!self.Get()) return;
    }
}

// SlowUpdate calls this on the tick the stars drop to zero. Robot cars are passed over, as their
// hunt does not depend on the stars, and so are autopilots that are not working.
void TrafficManager::CallOffChase() {
    const engine::Ref<TrafficManager> self(this);
    for (const engine::Ref<DrivableVehicle>& ref : std::vector<engine::Ref<DrivableVehicle>>(spawnedVehicle)) {
        DrivableVehicle* car = ref.Get();
        Autopilot* autopilot = car ? car->GetComponentInChildren<Autopilot>() : nullptr;
        if (!autopilot || dynamic_cast<TransformerAutopilot*>(autopilot) || !autopilot->IsWorking()) continue;
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&car->Owner());
        if (!self.Get()) return;
    }
}

// False empties the streets at once. True just lifts the bar in SpawnTraffic, so the traffic
// returns gradually, by at most one car and one pedestrian a tick.
void TrafficManager::AllowSpawnTraffic(bool value) {
    isAllowedSpawnTraffic = value;
    if (!value) ClearTraffic();
}

void TrafficManager::ClearTraffic() {
    const engine::Ref<TrafficManager> self(this);
    for (const engine::Ref<DrivableVehicle>& ref : std::vector<engine::Ref<DrivableVehicle>>(spawnedVehicle)) {
        DrivableVehicle* car = ref.Get();
        // The car the player drives stays under him.
        if (!car || DrivenByPlayer(*car)) continue;
        car->DestroyVehicle();
        if (!self.Get()) return;
    }
    // This copy is taken after the cars have gone, so it reflects whatever their removal did to
    // the NPC list.
    for (const engine::Ref<BaseNPC>& ref : std::vector<engine::Ref<BaseNPC>>(spawnedNpcs)) {
        BaseNPC* npc = ref.Get();
        if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && npc) pool->ReturnToPool(&npc->Owner());
        if (!self.Get()) return;
    }
}

// Touches neither lists nor counts: the callback from RegisterVehicleCount does that while the car
// goes back, and doing it here as well would count the car out twice.
void TrafficManager::TrafficVehicleOutOfRange(DrivableVehicle* vehicle, TrafficDriver* trafficDriver) {
    (void)trafficDriver;
    if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && vehicle) pool->ReturnToPool(&vehicle->Owner());
}

// Takes a car from the pool without testing the vehicle maximum or whether the place is free.
// Returns null when there is no pool, template or car, or when the car is lost while its driver is
// seated.
DrivableVehicle* TrafficManager::SpawnConcreteVehicleForRace(DrivableVehicle* prefab, const glm::vec3& position,
                                                            const std::string& tag, bool withDriver) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !prefab) return nullptr;
    const engine::Ref<TrafficManager> self(this);
    const engine::Ref<DrivableVehicle> prefabRef(prefab);
    DrivableVehicle* car = pool->GetFromPool<DrivableVehicle>(prefab, position, kNoRotation);
    // With the manager gone its members are out of reach, so the car is handed over untagged and
    // uncounted.
    if (!car || !self.Get()) return car;
    const engine::Ref<DrivableVehicle> carRef(car);
    car->Owner().SetTag(tag);
    car->GetTransform().SetParent(&GetTransform(), true);
    car->GetTransform().SetRotation(kNoRotation);
    spawnedVehicle.push_back(carRef);
    spawnableVeicle.push_back(carRef);
    // Raised by hand because this car does not pass through SlowUpdate; the callback registered
    // next takes the same one off again.
    ++currentVehicleCount;
    RegisterVehicleCount(*car);
    if (withDriver) {
        const engine::Ref<engine::SceneObject> carObject(&car->Owner());
        SeatDummyDriver(*car, prefabRef.Get());
        if (!carRef.Get()) return nullptr;
        if (DummyDriver* dummy = car->DummyDriver.Get()) {
            const engine::Ref<engine::SceneObject> seated(&dummy->Owner());
            pool->AddBeforeReturnEvent(&car->Owner(), [seated, carObject](engine::SceneObject&) {
                engine::SceneObject* o = seated.Get();
                engine::SceneObject* p = carObject.Get();
                // A driver who has left the car has another parent or none, and stays in the world
                // when the car goes.
                if (!o || !p || !o->GetTransform().Parent() || &o->GetTransform().Parent()->Owner() != p) return;
                if (PoolManager* pm = PoolManager::InstanceOrNull()) pm->ReturnToPool(o);
            });
        }
    }
    return carRef.Get();
}

void TrafficManager::AddAutopilotForRacer(std::shared_ptr<Racer> record,
                                          std::vector<engine::Ref<engine::Transform>> wayPoints, int32_t rounds) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    // The car is looked up before the record is moved into InitRace, which leaves the local
    // pointer empty.
    DrivableVehicle* racer = record ? record->GetDrivableVehicle() : nullptr;
    if (!pool || !racer || !RacerAutopilotPrefab.Get()) return;
    const engine::Ref<DrivableVehicle> carRef(racer);
    glm::vec3 at;
    glm::quat rotation;
    DriverPose(*racer, at, rotation);
    Autopilot* autopilot = pool->GetFromPool<Autopilot>(RacerAutopilotPrefab.Get(), at, rotation);
    if (!autopilot || !carRef.Get()) return;
    const engine::Ref<Autopilot> pilot(autopilot);
    autopilot->GetTransform().SetParent(&racer->GetTransform(), true);
    autopilot->InitRace(std::move(wayPoints), std::move(record), rounds);
    // InitRace may have removed the pilot or the car, so both are tested before callbacks are hung
    // on them.
    if (!pilot.Get() || !carRef.Get()) return;
    pool->AddBeforeReturnEvent(&autopilot->Owner(), [pilot](engine::SceneObject&) {
        if (Autopilot* a = pilot.Get()) a->DeInit();
    });
    RegisterDriverReturn(*racer, autopilot->Owner());
}

// Gives an existing car an ordinary driver, starting from a random road point of the car's own
// sector. A sector without road points leaves the car as it is.
void TrafficManager::AddTrafficDriverForVehicle(DrivableVehicle* vehicle) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !vehicle) return;
    const std::vector<RoadPoint*>* points = roadNetwork.InSector(SectorOf(vehicle->GetTransform().Position()));
    if (!points) return;
    RoadPoint* point = (*points)[size_t(engine::Random::Range(0, int32_t(points->size())))];
    const engine::Ref<DrivableVehicle> carRef(vehicle);
    glm::vec3 at;
    glm::quat rotation;
    DriverPose(*vehicle, at, rotation);
    TrafficDriver* driver = pool->GetFromPool<TrafficDriver>(TrafficDriverPrefab.Get(), at, rotation);
    if (!driver || !carRef.Get()) return;
    const engine::Ref<TrafficDriver> pilot(driver);
    pool->AddBeforeReturnEvent(&driver->Owner(), [pilot](engine::SceneObject&) {
        if (TrafficDriver* d = pilot.Get()) d->DeInit();
    });
    RegisterDriverReturn(*vehicle, driver->Owner());
    driver->GetTransform().SetParent(&vehicle->GetTransform(), true);
    driver->Init(vehicle->MainRigidbody(), vehicle->VehiclePoints.TrafficDriverPosition.Get(), point,
                 BestDestinationPoint(*point), 1);
}

}  // namespace game
