/*
 * Carries a vehicle from issue to return. Init prepares status, mass and colour; Drive borrows a
 * controller from the pool and mounts it; GetOut hands it back and DeInit clears what is left. In
 * between, physics steps age the hit timer and deal with deep water, while contacts become sound,
 * particles and damage. The controller reference is the shared sign that the vehicle is being
 * driven: Drive refuses while it is set, and the pool handlers check it. Calls into other objects
 * can destroy the vehicle, so methods keep its id and resolve it again before going on.
 */
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/fuel/Functionality_Manager.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/missions/GameEventManager.h"
#include "game/player/body/Human.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/population/DriverStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriverLink.h"
#include "game/vehicles/damage/VehicleCollisionEffect.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

// A direction of at least 0.00001, normalised; zero otherwise.
glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    // Dividing by a zero length would give NaN, which would travel on into the hit direction
    // handed to OnHit.
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.f) : v / length;
}

// Tells the missions and achievements through the bus; a scene without one has nobody to tell.
template <class F>
void TellTheBus(F&& raise) {
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) raise(*events->Event);
}

}  // namespace

// --- creation, issue and return ---------------------------------------------------------

void DrivableVehicle::OnCreate() {
    // Layers are looked up by name once, so contact handling only compares integers.
    WaterLayerNumber = engine::Layers::NameToLayer("Water");
    terrainLayerNumber = engine::Layers::NameToLayer("Terrain");
    chatacterLayerNumber = engine::Layers::NameToLayer("Character");
    staticObjectLayerNumber = engine::Layers::NameToLayer("SimpleStaticObject");
    smallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
    complexStaticObjectLayerNumber = engine::Layers::NameToLayer("ComplexStaticObject");
    bigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    defaultLayerNumber = engine::Layers::NameToLayer("Default");
    AnimateGetInOut = true;
    // The link runs both ways: the source learns its owner, and its collider is kept in boxSource,
    // from which AddObstacle later takes the obstacle's size and centre.
    if (VehicleSource* source = GetComponentInChildren<VehicleSource>(true)) {
        vehicleSource.Reset(source);
        boxSource.Reset(source->SourceCollider());
        source->owner.Reset(this);
    }
    // The timer does not run by itself; OnPhysicsStep advances it, and the sector check runs from
    // inside that step.
    verySlowUpdateProc.emplace([this] { OutOfSectorCheck(); }, SectorCheckPeriod);
}

// Whatever was set before, the vehicle starts out taking no damage of its own from terrain and
// static objects; OnCollisionBegin tests this flag.
void DrivableVehicle::OnStart() { DamagingFromCollision = false; }

void DrivableVehicle::OnEnable() {
    StopVehicle();
    StartRoutine(WaterCheck());
}

// Refreshes DeepInWater once per period, so the flag can lag behind waterDepth, and it waits
// before the first test. waterDepth is the height of the surface, not a depth. With the vehicle at
// y 2 and MaxAcceptableWaterHigh 1.5, an upright vehicle is deep once the surface passes 3.5;
// upside down, Up().y is -1 and the limit falls to 0.5.
engine::Routine DrivableVehicle::WaterCheck() {
    while (true) {
        co_await engine::WaitSeconds{WaterCheckPeriod};
        const engine::Transform& t = GetTransform();
        DeepInWater = waterDepth > t.Position().y + t.Up().y * MaxAcceptableWaterHigh;
    }
}

void DrivableVehicle::Init() {
    // Fails before anything is set up, because Drive returns silently without this template and
    // the vehicle could never be driven.
    if (!VehicleControllerPrefab.Get())
        throw std::runtime_error(Owner().Name() + " DrivableVehicle is missing VehicleControllerPrefab");
    InitVehicleStatusOnce();
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeBodyColor(BodyRenderers);
    if (!WaterSensor.Get()) WaterSensor.Reset(GetComponentInChildren<game::WaterSensor>(true));
    if (game::WaterSensor* sensor = WaterSensor.Get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
    AnimateGetInOut = true;
    if (VehicleController* bound = controller.Get()) {
        // Cleared before the return to the pool: the handler Drive registered leaves SimpleModel
        // hidden while a controller is still bound.
        controller.Reset();
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&bound->Owner());
    }
    RemoveObstacle();
    if (game::WaterSensor* sensor = WaterSensor.Get()) sensor->Reset();
}

// --- each physics step -------------------------------------------------------------------

void DrivableVehicle::OnPhysicsStep() {
    // The sector check below can end in DestroyVehicle, so the id is kept to find out whether
    // members may still be touched.
    const engine::ObjectId self = Id();
    if (verySlowUpdateProc) verySlowUpdateProc->ProceedOnFixedUpdate();
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    // Falls by 2 a second and stops just below -1. Restarted at 1 by CollisionEffects, it takes
    // about one second to run out: with a 0.02 s step it loses 0.04 a step, so some 50 steps.
    if (hitTimer > -1.f) hitTimer -= 2.f * engine::Time::FixedDeltaTime();
    game::WaterSensor* sensor = WaterSensor.Get();
    // Without a sensor the last waterDepth stays as it was.
    if (sensor) waterDepth = sensor->CurrWaterSurfaceHeight();
    // Needs both the sensor's present answer and the slower DeepInWater flag. While both hold and
    // there is a driver, Drowning and the event are repeated each physics step.
    if (sensor && sensor->InWater() && DeepInWater) {
        if (DriverStatus* driver = CurrentDriver.Get()) {
            driver->Drowning(waterDepth, 1.f);
            if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
            TellTheBus([this](IEvent& bus) { bus.VehicleDrawingEvent(this); });
            if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
        }
    }
    // An NPC at the wheel is thrown out as a ragdoll, then ResetDriver clears the driver and
    // faction. This tests only DeepInWater, and reads DummyDriver afresh because the drowning
    // calls above may have changed it.
    if (DeepInWater) {
        if (game::DummyDriver* npc = DummyDriver.Get(); npc && npc->driverOnVehicle) {
            npc->DropRagdoll(nullptr, glm::vec3(0.f), false, true, waterDepth);
            if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
            ResetDriver();
        }
    }
    CheckLocationOnGround();
}

void DrivableVehicle::OutOfSectorCheck() {
    SectorManager* sectors = SectorManager::InstanceOrNull();
    // With no sector manager nothing counts as out of sector, so the vehicle stays. Objects tagged
    // as racers are spared on the next line even when far away.
    if (!sectors || sectors->IsInActiveSector(GetTransform().Position())) return;
    if (Owner().CompareTag("Racer") || Owner().CompareTag("PlayerRacer")) return;
    // Only what the pool issued is cleared away: a vehicle placed in the scene (a horse in a
    // far park) waits where it was put for the hero to come back.
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !pool->PrefabOf(&Owner())) return;
    DestroyVehicle();
}

// A traffic car goes through its driver, who keeps the traffic's counts; there is no traffic
// yet, so every vehicle goes straight back to the pool.
void ReleaseTrafficDriver(DrivableVehicle& vehicle) {
    TrafficDriverLink* ai = vehicle.Owner().GetComponentInChildren<TrafficDriverLink>(true);
    // The link type need not be a component itself, so a cross-cast finds the component behind it.
    // A null link casts to null, and nothing is returned. What goes to the pool is the object
    // carrying the link.
    auto* component = dynamic_cast<engine::Component*>(ai);
    if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && component) pool->ReturnToPool(&component->Owner());
}

void DrivableVehicle::DestroyVehicle() {
    // A traffic car leaves the traffic's way, which gives its counts back.
    if (TrafficDriverLink* ai = Owner().GetComponentInChildren<TrafficDriverLink>(true)) {
        // The link takes over the whole removal, so the pool and world steps below must not run as
        // well.
        ai->DestroyVehicle();
        return;
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    // Only a vehicle the pool does not take back goes on to be destroyed in the world.
    if (pool && pool->ReturnToPool(&Owner())) return;
    if (GameManager::ShowDebugs) engine::Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    Owner().GetWorld().Destroy(&Owner());
}

// --- contacts ------------------------------------------------------------------------------

void DrivableVehicle::OnCollisionBegin(const engine::Collision& c) {
    const engine::ObjectId self = Id();
    // Effects and hits call into other objects that may destroy this vehicle, so this is asked
    // after each of them before members are used again.
    const auto gone = [&] { return !engine::Object::Resolve(self) || IsDestroyPending(); };
    CollisionEffects(c);
    if (gone() || c.contacts.empty()) return;
    const engine::ContactPoint& first = c.contacts.front();
    // The sign of the impact only says which way the normal points: either way it is a hit
    // of that speed, so a negative one never heals.
    const float impact = std::abs(glm::dot(c.relativeVelocity, first.normal));
    // Only speed along the normal counts: a relative velocity of (0,0,-12) against normal (0,0,1)
    // gives 12, while sliding past at (12,0,0) gives 0. Softer contacts stop here, so
    // OnCollisionSpecific does not see them either.
    if (impact < SpeedForImpact) return;
    const int layer = c.object ? c.object->Layer() : -1;
    const glm::vec3 point = first.point, normal = first.normal;
    if (layer == bigDynamicLayerNumber && c.collider) {
        // The struck collider may sit above or below the object holding the status, so children
        // are searched first, then parents.
        VehicleStatus* other = c.collider->GetComponentInChildren<VehicleStatus>();
        if (!other) other = c.collider->GetComponentInParent<VehicleStatus>();
        if (other) {
            if (controller.Get()) engine::Log::Info("Player is driving");
            const engine::Transform* parent = other->GetTransform().Parent();
            engine::Log::Info("vehicle: " + (parent ? parent->Owner().Name() : std::string()));
            // The hit is credited to this vehicle's current driver, which may be null. Its
            // direction runs from this vehicle's position to the contact point.
            other->OnHit(DamageType::Collision, CurrentDriver.Get(), impact * DamagePerSpeed, point,
                         NormalisedOrZero(point - GetTransform().Position()), 0.f);
            if (gone()) return;
        }
    }
    // Own damage needs the flag and a terrain or static layer. It grows in proportion to speed: an
    // impact of 15 with DamagePerSpeed 2 costs 30.
    if (DamagingFromCollision && (layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber ||
                                  layer == terrainLayerNumber)) {
        engine::Log::Info("Damagss");
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, CurrentDriver.Get(), impact * DamagePerSpeed, point,
                       NormalisedOrZero(normal), 0.f);
        if (gone()) return;
    }
    OnCollisionSpecific(c);
}

void DrivableVehicle::CollisionEffects(const engine::Collision& c) {
    if (c.contacts.empty() || !c.object) return;
    const engine::ContactPoint& first = c.contacts.front();
    // The contact is boiled down to plain values, and CollisionEffectFor decides from them, the
    // speed and the present hitTimer. The timer must be restarted only after that decision, or the
    // choice would see the new value.
    CollisionOther other;
    other.layer = c.object->Layer();
    other.taggedPlayer = c.object->CompareTag("Player");
    if (other.taggedPlayer) {
        const Human* human = c.object->GetComponent<Human>();
        other.playerInTransformerForm = human && human->IsTransformer;
    }
    other.hasBody = c.body != nullptr;
    other.bodyMass = c.body ? c.body->Mass() : 0.f;
    const float speed = std::abs(glm::dot(c.relativeVelocity, first.normal));
    const VehicleCollisionEffect effect = CollisionEffectFor(other, speed, hitTimer);
    if (effect.restartsHitTimer) hitTimer = 1.f;
    const engine::ObjectId self = Id();
    if (effect.sound != TypeOfSound::None) {
        if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(first.point, effect.sound);
        if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    }
    if (effect.particles) {
        // Particles come from the controller, so a vehicle nobody drives shows none.
        if (VehicleController* bound = controller.Get()) bound->Particles(c);
    }
}

// --- the entry manager's questions ----------------------------------------------------------

bool DrivableVehicle::IsAbleToEnter() {
    engine::Body* body = MainRigidbody();
    // A speed exactly at the limit already refuses entry. A vehicle without a body skips the test.
    // Derived kinds such as DrivableCar add their own conditions to this answer.
    if (body && glm::length(body->Velocity()) >= MaxSpeedToEnter) return false;
    if (isTransformer) return false;
    return !Owner().CompareTag("Racer");
}

bool DrivableVehicle::PointOnTheLeft(const glm::vec3& pointPosition) {
    engine::Body* body = MainRigidbody();
    const glm::vec3 position = body ? body->Position() : GetTransform().Position();
    const glm::vec3 right = body ? body->Rotation() * glm::vec3(1.f, 0.f, 0.f) : GetTransform().Right();
    // Compares the distances to two spots one unit either way along the vehicle's own X axis. True
    // means the point is nearer the +X spot; a point on the middle plane gives false.
    return glm::distance(pointPosition, position + right) < glm::distance(pointPosition, position - right);
}

// Falls back to point 0 when the wanted one is absent or its reference is empty. Asking for 1 when
// only one point exists logs a warning and gives point 0; asking for 0 gives no warning. The
// result is null when there are no points or point 0 is empty, so callers must check it.
engine::Transform* DrivableVehicle::EnterFromPosition(size_t index) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    if (index < points.size()) {
        if (engine::Transform* point = points[index].Get()) return point;
    }
    if (index != 0) {
        engine::Log::Warning(Owner().Name() + " has no entry point " + std::to_string(index) +
                             ", using entry point 0");
    }
    return points.empty() ? nullptr : points.front().Get();
}

glm::vec3 DrivableVehicle::GetExitPosition(bool toLeft) {
    // Entry points double as exits: 1 for the left, 0 otherwise. With neither, the vehicle's own
    // position is used.
    engine::Transform* point = EnterFromPosition(toLeft ? 1 : 0);
    return point ? point->Position() : GetTransform().Position();
}

// Chooses where the driver steps out and writes offset in each case. The left is preferred, then
// the right, then straight up. The result is true when the left cannot be used, even if the right
// is free: with the left blocked, the right clear and ExitRightMinDistance 2, offset is two units
// to the right and the answer is true.
bool DrivableVehicle::IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                                          bool horizontalCheckOnly) {
    const engine::Transform& t = GetTransform();
    const game::VehicleSpecific* specific = VehicleSpecificPrefab.Get();
    const float h = specific ? specific->MaxHeight : 0.f;
    // Rays start at half the vehicle's height; without a VehicleSpecific that height is 0 and they
    // start at its position.
    const glm::vec3 origin = t.Position() + t.Up() * h * 0.5f;
    const glm::vec3 right = t.Right();
    const bool leftBlocked =
        engine::Physics::Raycast(origin, -right, nullptr, ExitLeftMinDistance, blockedLayerMask);
    bool clearAbove = true;
    if (!horizontalCheckOnly) {
        // The hero's capsule, checked from its top down its whole height.
        const engine::CapsuleCollider* capsule = nullptr;
        if (engine::SceneObject* hero = driver ? &driver->Owner() : nullptr)
            capsule = hero->GetComponent<engine::CapsuleCollider>();
        if (capsule) {
            const engine::Transform& ct = capsule->GetTransform();
            const glm::vec3 up = ct.Up();
            // Centre plus half the height gives the capsule's top. For a capsule 2 high centred 1
            // above the feet, the ray starts at 2 and runs down 2, back to the feet. With no
            // driver or capsule this check passes.
            const glm::vec3 top = ct.Position() + ct.TransformVector(capsule->Center()) + up * capsule->Height() * 0.5f;
            clearAbove = !engine::Physics::Raycast(top, -up, nullptr, capsule->Height(), blockedLayerMask);
        }
    }
    const bool leftFree = clearAbove && !leftBlocked;
    if (leftFree) {
        offset = -right * ExitLeftMinDistance;
    } else if (engine::Physics::Raycast(origin, right, nullptr, ExitRightMinDistance, blockedLayerMask)) {
        offset = glm::vec3(0.f, 1.f, 0.f) * ExitUpMinDistance;
    } else {
        offset = right * ExitRightMinDistance;
    }
    return !leftFree;
}

// --- driving -------------------------------------------------------------------------------

void DrivableVehicle::SetDummyDriver(game::DummyDriver* driver) {
    // Null is ignored, so this cannot be used to clear a driver; ResetDriver does that.
    if (!driver) return;
    DummyDriver.Reset(driver);
    // The reference the driver carries wins over a status component on its own object. If it has
    // neither, CurrentDriver keeps its old value.
    if (auto* status = driver->DriverStatus.Get()) CurrentDriver.Reset(status);
    else if (auto* own = driver->GetComponent<DriverStatus>()) CurrentDriver.Reset(own);
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return;
    // The handler runs when the NPC goes back to the pool, perhaps after the vehicle is gone, so
    // it holds a Ref and not this.
    const engine::Ref<DrivableVehicle> self(this);
    pool->AddBeforeReturnEvent(&driver->Owner(), [self](engine::SceneObject&) {
        DrivableVehicle* vehicle = self.Get();
        if (!vehicle) return;
        vehicle->DummyDriver.Reset();
        const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
        // When the entry manager's last vehicle is this one, CurrentDriver and the faction may by
        // now belong to whoever took it over, so only the dummy reference is cleared.
        if (entry && entry->LastDrivableVehicle.Get() == vehicle) return;
        vehicle->CurrentDriver.Reset();
        if (VehicleStatus* status = vehicle->GetVehicleStatus()) status->Faction = Faction::NoneFaction;
    });
}

void DrivableVehicle::Drive(HitEntity* driver) {
    engine::SceneObject* controllerTemplate = VehicleControllerPrefab.Get();
    // A vehicle already being driven is left as it is, so a second call does not borrow another
    // controller.
    if (!controllerTemplate || controller.Get()) return;
    // The controller comes first: a pool that gives none (at its maximum) leaves the vehicle
    // parked as it was, and the entry keeps the driver out.
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* issued = pool ? pool->GetFromPool(controllerTemplate) : nullptr;
    VehicleController* bound = issued ? issued->GetComponent<VehicleController>() : nullptr;
    if (!bound) {
        // An issued object without a VehicleController goes straight back, or it would stay out of
        // the pool unused.
        if (issued) pool->ReturnToPool(issued);
        engine::Log::Warning(Owner().Name() + " got no driving controller from the pool: nobody takes the wheel");
        return;
    }
    controller.Reset(bound);
    ChangeSubstrate(false);
    InitVehicleStatusOnce();
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->SetCameraIgnoreCollision();
        if (driver) status->Faction = driver->Faction;
    }
    // Any motion left from before is dropped, so the new driver starts from rest.
    if (engine::Body* body = MainRigidbody()) body->SetVelocity(glm::vec3(0.f));
    // The low-detail body comes back with the controller, unless someone has taken the wheel
    // again meanwhile (a car re-entered while its old controller still waits for the door).
    engine::Ref<engine::SceneObject> simpleModel = SimpleModel;
    const engine::Ref<DrivableVehicle> vehicle(this);
    pool->AddBeforeReturnEvent(&bound->Owner(), [simpleModel, vehicle](engine::SceneObject&) {
        const DrivableVehicle* v = vehicle.Get();
        if (v && v->controller.Get()) return;
        if (engine::SceneObject* model = simpleModel.Get()) model->SetActive(true);
    });
    engine::Transform& ct = bound->GetTransform();
    // Parented without keeping its world pose, then zeroed, so the controller sits exactly at the
    // vehicle's origin whatever pose it had in the pool.
    ct.SetParent(&GetTransform(), false);
    ct.SetLocalPosition(glm::vec3(0.f));
    ct.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (shark) {
        if (engine::SceneObject* rider = sharkDriver.Get()) rider->SetActive(true);
    }
    const engine::ObjectId self = Id();
    bound->Init(this);
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    // The simple model is hidden only after the controller's Init, and only if the vehicle
    // outlived it; the handler registered above shows it again.
    if (engine::SceneObject* model = SimpleModel.Get()) model->SetActive(false);
    ReleaseTrafficDriver(*this);
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    TellTheBus([this](IEvent& bus) { bus.GetIntoVehicleEvent(this); });
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    AnimateGetInOut = true;
    // Fuel starts last, so the early returns above never leave it running for a vehicle that was
    // destroyed on the way.
    if (Functionality_Manager* fuel = Functionality_Manager::instance.Get()) fuel->StartFuelConsumptionForVehicle();
}

void DrivableVehicle::GetOut() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = vehStatus.Get()) status->RemoveCameraIgnoreCollision();
    if (VehicleController* bound = controller.Get()) {
        // The controller moves to oldController before its DeInit is called, so the callback finds
        // it whether it runs within that call or later. Meanwhile controller is empty and Drive
        // can bind a new one.
        oldController.Reset(bound);
        controller.Reset();
        const engine::ObjectId self = Id();
        bound->DeInit([this, self] {
            // The id is resolved first, since the vehicle may be gone by then and the captured
            // this would dangle.
            if (engine::Object::Resolve(self)) OnControllerReleased();
        });
        if (!engine::Object::Resolve(self)) return;
        if (Functionality_Manager* fuel = Functionality_Manager::instance.Get()) fuel->StopFuelConsumptionForVehicle();
    }
    // Vehicles with AnimalSpecific keep their faction when the rider leaves; the others go back to
    // NoneFaction.
    if (!GetComponent<AnimalSpecific>()) {
        if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
    }
}

void DrivableVehicle::OnControllerReleased() {
    // If someone is driving again already, the wheels must stay on, so the parked collider is not
    // brought back.
    if (!controller.Get()) ChangeSubstrate(true);
    if (VehicleController* old = oldController.Get()) {
        // Emptied before the return, so nothing reached from the pool call sees a controller that
        // is being given back.
        oldController.Reset();
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&old->Owner());
    }
    const engine::ObjectId self = Id();
    TellTheBus([this](IEvent& bus) { bus.GetOutVehicleEvent(this); });
    if (!engine::Object::Resolve(self)) return;
    if (shark) {
        if (engine::SceneObject* rider = sharkDriver.Get()) rider->SetActive(false);
    }
}

// Forgets the driver but leaves the controller bound; GetOut is the way to release that as well.
void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (GetComponent<AnimalSpecific>()) return;
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

void DrivableVehicle::StopVehicle() {
    for (engine::WheelCollider* wheel : engine::WheelCollider::FindUnder(Owner())) {
        // The motor is cleared along with braking, so no drive torque works against the brake.
        wheel->SetMotorTorque(0.f);
        wheel->SetBrakeTorque(10.f);
    }
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    engine::SceneObject* wheels = Wheels.Get();
    engine::SceneObject* substrate = VehicleSubstrateColider.Get();
    // Exactly one of the two is active after a switch. If either is absent both are left alone,
    // otherwise a vehicle without a substrate would lose its wheels when parked.
    if (!wheels || !substrate) return;
    wheels->SetActive(!isSubstrate);
    substrate->SetActive(isSubstrate);
}

// --- body colour, centre of mass and inertia ---------------------------------------------------

engine::MaterialPtr DrivableVehicle::GetBodyMaterial() {
    if (BodyMaterials.empty()) return nullptr;
    // The random pick is made once and kept, so later calls give the same colour. A negative
    // index, or one such as 3 with three materials, is picked anew. The result indexes the list
    // directly, so it must stay below the size.
    if (bodyMaterialIndex < 0 || size_t(bodyMaterialIndex) >= BodyMaterials.size()) {
        bodyMaterialIndex = engine::Random::Range(0, int(BodyMaterials.size()));
        matId = bodyMaterialIndex;
    }
    return BodyMaterials[size_t(bodyMaterialIndex)];
}

void DrivableVehicle::ChangeBodyColor(std::span<const engine::Ref<engine::Renderer>> renderers) {
    if (!Tuning) return;
    engine::MaterialPtr body = GetBodyMaterial();
    if (!body) return;
    for (const engine::Ref<engine::Renderer>& ref : renderers) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        std::vector<engine::MaterialPtr>& materials = renderer->GetMaterials();
        // A lone material is replaced whatever its name.
        if (materials.size() == 1) {
            materials.front() = body;
            continue;
        }
        // Searches from the end and replaces one slot only: of Glass, Body_A and Body_B, just
        // Body_B changes. Testing before the decrement keeps the unsigned index from wrapping, and
        // an empty list is skipped.
        for (size_t i = materials.size(); i-- > 0;) {
            if (materials[i] && materials[i]->Name().starts_with("Body")) {
                materials[i] = body;
                break;
            }
        }
    }
}

void DrivableVehicle::ApplyCenterOfMass(engine::Transform* newCenterOfMass) {
    engine::Body* body = MainRigidbody();
    if (!body) return;
    engine::Transform& t = GetTransform();
    // The point's local position is scaled by the vehicle's own scale: (0,0.5,0) at scale 2
    // becomes (0,1,0). This holds for a point that is a direct child of the vehicle.
    if (newCenterOfMass) body->SetCenterOfMass(newCenterOfMass->LocalPosition() * t.LocalScale());
    // The inertia of a box the size of the health collider, measured upright.
    const VehicleStatus* status = GetVehicleStatus();
    const engine::Collider* hull = status ? status->Owner().GetComponent<engine::Collider>() : nullptr;
    if (!hull) return;
    const glm::quat rotation = t.Rotation();
    // Bounds follow the world axes, so a turned hull would measure too large: a 2 by 4 base at 45
    // degrees gives about 4.24 each way. The vehicle is set upright for the measurement, then put
    // back.
    t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    const glm::vec3 size = hull->Bounds().extents * 2.f;
    t.SetRotation(rotation);
    body->SetInertiaTensor(BoxInertia(body->Mass(), size));
    body->SetAngularVelocity(glm::vec3(0.f));
}

glm::vec3 DrivableVehicle::BoxInertia(float mass, const glm::vec3& size) {
    const glm::vec3 sq = size * size;
    // The solid box formula, with 0.083 for one twelfth. Each axis uses the two sizes across it:
    // mass 1000 and size (2,1,4) give about (1411, 1660, 415).
    return 0.083f * mass * glm::vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y);
}

// --- navigation obstacle ---------------------------------------------------------------------

bool DrivableVehicle::AddObstacle() {
    // False means an obstacle was already there, so a vehicle never holds two.
    if (obstacle.Get()) return false;
    auto* added = Owner().AddComponent<engine::NavMeshObstacle>();
    added->SetShape(engine::NavMeshObstacleShape::Box);
    if (const engine::BoxCollider* box = boxSource.Get()) {
        added->SetSize(box->Size());
        added->SetCenter(box->Center());
    }
    added->SetCarving(true);
    // Carving goes on while the vehicle moves, not only once it has come to rest.
    added->SetCarveOnlyStationary(false);
    obstacle.Reset(added);
    return true;
}

void DrivableVehicle::RemoveObstacle() {
    if (engine::NavMeshObstacle* present = obstacle.Get()) {
        // Cleared before the destroy, so AddObstacle can add a new one straight away.
        obstacle.Reset();
        Owner().GetWorld().Destroy(present);
    }
}

// --- look-ups --------------------------------------------------------------------------------

engine::Body* DrivableVehicle::MainRigidbody() {
    // The lookup is cached, but a null result is not: without a body each call searches again.
    if (!mainRigidbody.Get()) mainRigidbody.Reset(GetComponent<engine::Body>());
    return mainRigidbody.Get();
}

float DrivableVehicle::Speed() {
    engine::Body* body = MainRigidbody();
    if (!body) return 0.f;
    // Forward speed in km/h, with its sign: 10 m/s ahead gives 36, reversing at 5 m/s gives -18,
    // and pure sideways sliding gives 0.
    return glm::dot(body->Velocity(), body->Rotation() * glm::vec3(0.f, 0.f, 1.f)) * 3.6f;
}

// The health is filled only the first time it is found (other lookups may have found it
// before): entering a damaged car does not mend it,
// and a car that changes form keeps the health it shares. The pool's reset fills it for
// the vehicle's next life.
void DrivableVehicle::InitVehicleStatusOnce() {
    if (vehStatusInitialized) return;
    if (VehicleStatus* status = GetVehicleStatus()) {
        // Set only once a status is found, so a call that finds none leaves the next one free to
        // try again.
        vehStatusInitialized = true;
        status->Initialization(true);
    }
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
    if (!vehStatus.Get()) vehStatus.Reset(GetComponentInChildren<VehicleStatus>(true));
    return vehStatus.Get();
}

}  // namespace game

// The base type is registered besides its derived kinds, so content can name it directly.
ENGINE_REGISTER_COMPONENT(game::DrivableVehicle, "DrivableVehicle");
