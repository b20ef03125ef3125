#pragma once
// A motorcycle: reports the `Motorbike` kind, can be mounted at any speed (not while deep in
// water with its sensor in water), and gets its rider out on the sides the other way round
// from a car: entry point [0] to the left, [1] to the right. Unlike a car it takes harm from
// walls. While someone rides it its roll is held and its trigger throws the hero off when it
// runs into something; an impact from 15 up throws him off as well, and a hard impact or a
// hit by someone throws a seated NPC off as a ragdoll.

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/rides/BikeTrigger.h"

namespace game {

class DrivableMotorcycle : public DrivableVehicle {
public:
    engine::Ref<engine::Transform> DriverStatPoint;
    engine::Ref<game::BikeTrigger> BikeTrigger;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    // An NPC rider is thrown off by an impact above this.
    static constexpr float NpcThrowOffImpact = 5.f;
    // The push a hit gives the NPC rider, per point of damage.
    static constexpr float NpcHitPush = 0.003f;

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool IsControlsPlayerAnimations() const override { return false; }
    void ApplyStabilization(float force) override { (void)force; }
    // A hit on the seated NPC throws him off, pushed away from the attacker.
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override;
    void SetDummyDriver(game::DummyDriver* driver) override;
    // On issue: the health mended, the body recoloured, the centre of mass; the roll let go
    // and the inertia reset when the bike goes back to the pool.
    void Init() override;
    bool IsAbleToEnter() override;
    // The roll about the forward axis held while `isin`, free otherwise.
    void ConstraintsSetup(bool isin) override;
    void Drive(HitEntity* driver) override;
    // An NPC rider's lean: the roll eased towards half a degree per unit of steering.
    void SteerStabilization(float steer) override;
    void GetOut() override;
    // Motor off, brakes on, the body stops at once.
    void StopVehicle() override;
    void OnCollisionBegin(const engine::Collision& c) override;
    glm::vec3 GetExitPosition(bool toLeft) override;
    // Each blocked side puts the rider at that side's entry point; both blocked, over the top.
    bool IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                             bool horizontalCheckOnly) override;
    // The motorcycle's own first-frame step: it keeps its harm from walls.
    void OnStart() override;
    void OnPhysicsStep() override;

    // The roll is held now.
    bool RollHeld() const { return rollHeld; }

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("DriverStatPoint", &DrivableMotorcycle::DriverStatPoint);
        v.Field("BikeTrigger", &DrivableMotorcycle::BikeTrigger);
        v.Field("HasEnterAnim", &DrivableMotorcycle::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableMotorcycle::HasExitAnim);
    }

private:
    // The seated NPC thrown off: the roll let go, the inertia reset.
    void ThrowNpcOff(HitEntity* disturber, const glm::vec3& direction);
    void LetGo();
    bool rollHeld = false;
    bool warnedController = false;
    engine::EventHandle driverDamageHandle;
};

}  // namespace game
