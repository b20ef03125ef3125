/*
 * Carries a motorcycle from its issue by the pool through riding, contacts and getting off.
 * ConstraintsSetup only sets a flag and clears a freeze bit; the physics step reads the flag and
 * holds the roll. Damage to an NPC rider and hard contacts both end in ThrowNpcOff, while the
 * hero's throw-off is left to the bound MotorcycleController. Base steps and ragdoll drops may end
 * the bike, so the methods look it up again before going on.
 */
#include "game/vehicles/rides/DrivableMotorcycle.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/boat/Boat.h"
#include "game/population/DriverStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/rides/MotorcycleController.h"
#include "game/vehicles/rides/TwoWheelBody.h"
#include "game/vehicles/rides/TwoWheelDriving.h"

namespace game {

namespace {

constexpr float kParkedBrakeTorque = 400.f;
constexpr float kNpcLeanPerSteer = -0.5f;
constexpr float kNpcLeanRate = 15.f;

}  // namespace

// --- creation and issue ------------------------------------------------------------------------

void DrivableMotorcycle::OnStart() {
    // Unlike the base first-frame step this keeps DamagingFromCollision: walls hurt a bike.
    HasExitAnim = !GetComponent<Boat>();
}

void DrivableMotorcycle::Init() {
    if (VehicleStatus* status = GetVehicleStatus()) {
        vehStatusInitialized = true;
        status->Initialization(true);
    }
    ChangeBodyColor(BodyRenderers);
    if (PoolManager* pool = PoolManager::InstanceOrNull()) {
        const engine::Ref<DrivableMotorcycle> self(this);
        // The callback keeps a Ref instead of a bare pointer, so it does nothing if the bike is
        // gone when the pool calls it.
        pool->AddBeforeReturnEvent(&Owner(), [self](engine::SceneObject&) {
            if (DrivableMotorcycle* bike = self.Get()) bike->LetGo();
        });
    }
    // The centre of mass is measured with the rotation free.
    engine::Body* body = MainRigidbody();
    const engine::BodyConstraints kept = body ? body->Constraints() : engine::BodyConstraints::None;
    if (body) body->SetConstraints(engine::BodyConstraints::None);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    // Puts back the constraints saved before the measurement, so the issue step leaves them as it
    // found them.
    if (engine::Body* still = MainRigidbody()) still->SetConstraints(kept);
}

// Clearing the hold here keeps it from carrying over from one use of the pooled bike to the next.
void DrivableMotorcycle::LetGo() {
    if (engine::Body* body = MainRigidbody()) body->ResetInertiaTensor();
    ConstraintsSetup(false);
}

bool DrivableMotorcycle::IsAbleToEnter() {
    const game::WaterSensor* sensor = WaterSensor.Get();
    // Both conditions are needed to refuse: a bike deep in water whose sensor is missing or dry
    // can still be mounted.
    return !(DeepInWater && sensor && sensor->InWater());
}

// The engine's rotation freezes are about the world's axes, which would hold the pitch of a
// bike heading east: the roll about the bike's own forward axis is held by the physics step.
void DrivableMotorcycle::ConstraintsSetup(bool isin) {
    rollHeld = isin;
    if (engine::Body* body = MainRigidbody()) {
        // The world Z freeze is cleared whether the roll is to be held or freed, and the other
        // constraint bits stay as they are.
        const auto bits = int32_t(body->Constraints()) & ~int32_t(engine::BodyConstraints::FreezeRotationZ);
        body->SetConstraints(engine::BodyConstraints(bits));
    }
}

void DrivableMotorcycle::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    DrivableVehicle::OnPhysicsStep();
    // The base step can end the bike, so the id is checked before rollHeld is read.
    if (!engine::Object::Resolve(self) || !rollHeld) return;
    if (engine::Body* body = MainRigidbody()) HoldRoll(*body);
}

// --- riding --------------------------------------------------------------------------------------

void DrivableMotorcycle::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::Drive(driver);
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ConstraintsSetup(true);
    if (game::BikeTrigger* trigger = BikeTrigger.Get()) {
        trigger->SetEnabled(true);
        // Init copies the vehicle's current controller, so it runs after the base ride step and
        // not before.
        trigger->Init();
    }
}

void DrivableMotorcycle::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (!engine::Object::Resolve(self)) return;
    if (game::BikeTrigger* trigger = BikeTrigger.Get()) trigger->SetEnabled(false);
}

void DrivableMotorcycle::StopVehicle() {
    // The wheels are searched for under the bike itself, so stopping works with no controller
    // bound.
    for (engine::WheelCollider* wheel : engine::WheelCollider::FindUnder(Owner())) {
        wheel->SetMotorTorque(0.f);
        wheel->SetBrakeTorque(kParkedBrakeTorque);
    }
    if (engine::Body* body = MainRigidbody()) body->SetVelocity(glm::vec3(0.f));
}

void DrivableMotorcycle::SteerStabilization(float steer) {
    engine::Transform& t = GetTransform();
    // The lean goes against the sign of the steering: a steer of 20 aims at a roll of -10, and the
    // roll is eased there over several frames.
    SetRoll(t, EaseRoll(Roll(t), kNpcLeanPerSteer * steer, kNpcLeanRate, engine::Time::DeltaTime()));
}

// --- an NPC rider --------------------------------------------------------------------------------

void DrivableMotorcycle::SetDummyDriver(game::DummyDriver* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::SetDummyDriver(driver);
    // The base step still gets a null driver; only the subscriptions below need a real one.
    if (!engine::Object::Resolve(self) || !driver) return;
    game::DriverStatus* status = driver->DriverStatus.Get();
    if (!status) status = driver->GetComponent<game::DriverStatus>();
    const engine::Ref<game::DriverStatus> statusRef(status);
    if (status) {
        // Removing the old handle first keeps a single subscription when the same driver is set
        // again; with two, one hit would run the handler twice.
        status->RemoveDamageEvent(driverDamageHandle);
        driverDamageHandle = status->AddDamageEvent(this, &DrivableMotorcycle::OnDriverStatusDamageEvent);
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return;
    const engine::Ref<DrivableMotorcycle> bikeRef(this);
    // The driver may return to the pool after the bike or his status is gone, so both are held as
    // Refs and checked separately.
    pool->AddBeforeReturnEvent(&driver->Owner(), [bikeRef, statusRef](engine::SceneObject&) {
        DrivableMotorcycle* bike = bikeRef.Get();
        if (!bike) return;
        if (game::DriverStatus* s = statusRef.Get()) s->RemoveDamageEvent(bike->driverDamageHandle);
        bike->driverDamageHandle = {};
        // A bound controller means the bike is still in use, so its roll hold is left alone;
        // otherwise the bike is let go with its rider.
        if (!bike->controller.Get()) bike->LetGo();
    });
}

void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    game::DummyDriver* npc = DummyDriver.Get();
    if (!npc || !owner) return;
    const glm::vec3 away = owner->GetTransform().Position() - npc->GetTransform().Position();
    const float length = glm::length(away);
    // When both stand on the same spot there is no direction to divide out, so the push becomes
    // zero instead of an invalid vector.
    const glm::vec3 d = length > 1e-5f ? away / length : glm::vec3(0.f);
    // The push points from the one who hit towards the far side of the rider: an owner 3 units
    // away along +X with 100 damage gives (-0.3, 0, 0).
    ThrowNpcOff(owner, -d * damage * NpcHitPush);
}

void DrivableMotorcycle::ThrowNpcOff(HitEntity* disturber, const glm::vec3& direction) {
    game::DummyDriver* npc = DummyDriver.Get();
    if (!npc) return;
    // The bike is reached through a Ref after the ragdoll drop, because that call may end it.
    const engine::Ref<DrivableMotorcycle> self(this);
    npc->DropRagdoll(disturber, direction, !npc->DriverDead, false, 0.f);
    if (DrivableMotorcycle* bike = self.Get()) {
        bike->ConstraintsSetup(false);
        if (engine::Body* body = bike->MainRigidbody()) body->ResetInertiaTensor();
    }
}

// --- contacts ------------------------------------------------------------------------------------

void DrivableMotorcycle::OnCollisionBegin(const engine::Collision& c) {
    const engine::ObjectId self = Id();
    // Asked after each call that may end the bike or mark it for destruction; no member is used
    // once it says yes.
    const auto gone = [&] { return !engine::Object::Resolve(self) || IsDestroyPending(); };
    DrivableVehicle::OnCollisionBegin(c);
    if (gone() || c.contacts.empty()) return;
    const glm::vec3 normal = c.contacts.front().normal;
    const float impact = glm::dot(c.relativeVelocity, normal);
    // The sign only says which way the normal points.
    const float size = std::abs(impact);
    if (VehicleController* bound = controller.Get()) {
        if (auto* moto = dynamic_cast<MotorcycleController*>(bound)) {
            moto->DropFromSpeed(impact);
            if (gone()) return;
        } else if (!warnedController) {
            // The flag is set with the first message, so a bike that keeps scraping along a wall
            // logs this once.
            warnedController = true;
            engine::Log::Error(Owner().Name() + ": the bound controller is not a MotorcycleController; no throw-off");
        }
    }
    game::DummyDriver* npc = DummyDriver.Get();
    // The limit itself does not throw: a size of 5 leaves the NPC seated, while an impact of -7
    // counts as 7 and throws him.
    if (size <= NpcThrowOffImpact || !npc) return;
    HitEntity* disturber = nullptr;
    if (c.collider) {
        // The status may sit below or above the collider that was hit, so both directions are
        // searched. With none found, as for a wall, the disturber stays null.
        VehicleStatus* other = c.collider->GetComponentInChildren<VehicleStatus>();
        if (!other) other = c.collider->GetComponentInParent<VehicleStatus>();
        if (other) disturber = other->GetVehicleDriver();
    }
    ThrowNpcOff(disturber, normal);
}

// --- getting off ---------------------------------------------------------------------------------

glm::vec3 DrivableMotorcycle::GetExitPosition(bool toLeft) {
    engine::Transform* point = EnterFromPosition(toLeft ? 0 : 1);
    // A missing entry point falls back to the bike's own position, so the caller gets a usable
    // place either way.
    return point ? point->Position() : GetTransform().Position();
}

// Returns true only when both sides are blocked. A single blocked side is reported through the
// offset alone, so callers have to read it even when the result is false.
bool DrivableMotorcycle::IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                                             bool horizontalCheckOnly) {
    (void)horizontalCheckOnly;
    offset = glm::vec3(0.f);
    const engine::Transform& t = GetTransform();
    const game::VehicleSpecific* specific = VehicleSpecificPrefab.Get();
    // The rays start at half the model's height along the bike's own up axis: a MaxHeight of 1.2
    // lifts them by 0.6. Without model data they start at the bike's position.
    const glm::vec3 origin = t.Position() + t.Up() * (specific ? specific->MaxHeight : 0.f) * 0.5f;
    const glm::vec3 driverPosition = driver ? driver->Position() : t.Position();
    // The offset is relative to the driver, so adding it to his position lands on the entry point:
    // a point at x = 3 and a driver at x = 2 give +1. A missing point gives no offset.
    const auto sideOffset = [&](size_t index) {
        engine::Transform* point = EnterFromPosition(index);
        return point ? point->Position() - driverPosition : glm::vec3(0.f);
    };
    const bool leftHit = engine::Physics::Raycast(origin, -t.Right(), nullptr, ExitLeftMinDistance, blockedLayerMask);
    if (leftHit) offset = sideOffset(0);
    const bool rightHit = engine::Physics::Raycast(origin, t.Right(), nullptr, ExitRightMinDistance, blockedLayerMask);
    if (rightHit) offset = sideOffset(1);
    // Replaces the side offset set just above. It goes along the world's up axis, so a leaning
    // bike still lifts the rider straight up.
    if (leftHit && rightHit) offset = glm::vec3(0.f, 1.f, 0.f) * ExitUpMinDistance;
    return leftHit && rightHit;
}

}  // namespace game
