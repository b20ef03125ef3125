#pragma once
// A helicopter: reports the `Copter` kind and tells whether it stands on the ground (its
// flight controller's answer while one is bound; on the ground otherwise). It owns its rotor:
// the speed the flight controller spins up, which winds down a unit a second once nobody
// flies it, turns the blades, pitches the rotor sound and thickens the air around the body.
// While someone flies it, a pooled gun controller carries its minigun and rocket pods. Its
// navigation obstacle comes with extra obstacles of its own.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class HelicopterGunController;

class DrivableHelicopter : public DrivableVehicle {
public:
    static constexpr const char* WaterLayerName = "Water";
    static constexpr const char* EvacuationName = "Evacuation";

    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> GunController;
    engine::Ref<engine::Transform> MinigunPoint;
    // The rocket pods, fired from in turn.
    std::vector<engine::Ref<engine::Transform>> RocketsPoints;
    engine::Ref<engine::Transform> BigBlade;
    engine::Ref<engine::Transform> SmallBlade;
    // Extra obstacles shown with the vehicle's own.
    engine::Ref<engine::SceneObject> AdditionalObstacles;
    // The body's drag at full rotor speed.
    float RigidbodyMaxDrag = 1.f;
    float bladesRotateSpeed = 0.f;
    engine::Ref<HelicopterGunController> gunControllerLocal;
    engine::Ref<engine::AudioSource> bladesAudioSource;
    // The flight controller template's top rotor speed.
    float maxBladeRotateSpeed = 0.f;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    float CurrentBladesRotateSpeed() const { return bladesRotateSpeed; }
    // The bound helicopter controller's isGrounded; true without one.
    bool IsGrounded() const;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    void OnCreate() override;
    void Init() override;
    // The base entry (a pending tip-over is called off), then the gun controller.
    void Drive(HitEntity* driver) override;
    void GetOut() override;
    bool AddObstacle() override;
    void RemoveObstacle() override;
    // The base step, then the rotor.
    void OnPhysicsStep() override;

    // Left in the air: `delay` seconds later gravity takes it and it tips over sideways.
    void ScheduleEvacuation(float delay, float force);

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("GunController", &DrivableHelicopter::GunController);
        v.Field("MinigunPoint", &DrivableHelicopter::MinigunPoint);
        v.Field("RocketsPoints", &DrivableHelicopter::RocketsPoints);
        v.Field("BigBlade", &DrivableHelicopter::BigBlade);
        v.Field("SmallBlade", &DrivableHelicopter::SmallBlade);
        v.Field("AdditionalObstacles", &DrivableHelicopter::AdditionalObstacles);
        v.Field("RigidbodyMaxDrag", &DrivableHelicopter::RigidbodyMaxDrag);
        v.Field("HasEnterAnim", &DrivableHelicopter::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableHelicopter::HasExitAnim);
    }

private:
    // The rotor's share of its top speed (0 without a top speed).
    float RotorShare() const;
};

}  // namespace game
