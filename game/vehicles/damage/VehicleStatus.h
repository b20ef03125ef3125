#pragma once
// A vehicle's health: the damageable part of every car, bike, boat and helicopter. Hits turn
// into smoke by the share of health left; a nearly destroyed vehicle catches fire and burns
// down; the player is offered a rewarded repair before his car is lost. At death the driver
// dies, the kill is counted, and a pooled wreck and explosion take the vehicle's place while
// the vehicle goes back to the pool. The player's own car dying with him inside stays where
// it is: he loses health and is offered a revive instead.

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "game/player/body/HitEntity.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class DrivableVehicle;
class IgnoreCollision;

class VehicleStatus : public HitEntity {
public:
    enum class SmokeState : int32_t { None = 0, Low = 1, Medium = 2, Critical = 3 };

    // The smoke effect shown at one level.
    struct Smoke {
        VehicleStatus::SmokeState SmokeState = VehicleStatus::SmokeState::None;
        engine::TemplateRef SmokeParticle;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("SmokeState", &Smoke::SmokeState);
            v.Field("SmokeParticle", &Smoke::SmokeParticle);
        }
    };

    // Health share → smoke level, walked in this order.
    struct SmokeRate {
        float share;
        VehicleStatus::SmokeState state;
    };
    static constexpr SmokeRate SmokeRates[] = {
        {0.7f, SmokeState::None}, {0.5f, SmokeState::Low}, {0.2f, SmokeState::Medium}, {0.f, SmokeState::Critical}};

    // Force straight up given to a fresh wreck, and the bound of its random spin.
    static constexpr float WreckLift = 250000.f;
    // What a burning vehicle loses at ignition and then every second.
    static constexpr float FireDamage = 10.f;
    static constexpr float FirePeriod = 1.f;
    // The push, to the car's left, on each body of the ragdoll of a hero killed by the blast.
    static constexpr float HeroThrowForce = 10.f;

    // --- editor-set, in declaration order
    // The driver cannot be hurt through the vehicle.
    bool IsArmored = false;
    // Colliders that also get camera-ignore markers while driven.
    std::vector<engine::Ref<engine::Collider>> AdditionalColliders;
    // The pooled wreck that replaces the vehicle at death.
    engine::TemplateRef DestroyReplace;
    // The wreck's position relative to the vehicle.
    glm::vec3 DestroyOffset{0.f};
    // Parent of the smoke effect; without it there is no smoke.
    engine::Ref<engine::SceneObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    // The pooled explosion started at death.
    engine::TemplateRef Explosion;
    // Seconds before the wreck goes back to the pool.
    float ReplacementDestroyTime = 5.f;

    // --- state
    engine::Ref<DrivableVehicle> rootDrivableVehicle;
    SmokeState currentSmokeState = SmokeState::None;
    // The pooled object: the parent with a SpecificDamage when there is one, else the vehicle.
    engine::Ref<engine::SceneObject> rootObject;
    engine::Ref<engine::SceneObject> destroyedObject;
    engine::Ref<engine::SceneObject> currentSmoke;
    std::vector<engine::Ref<engine::ParticleSystem>> currentSmokeParticleSystems;
    bool burned = false;
    std::vector<engine::Ref<IgnoreCollision>> ignoreCollisionsInstance;

    // The smoke level of a health share: the first rate below it; at or below 0 the level
    // stays `current`.
    static SmokeState CalculateSmokeState(float share, SmokeState current);
    // A share rounded to one decimal, ties to even.
    static float RoundShare(float share);

    // Current / maximum health, rounded to one decimal (ties to even). A maximum of 0 or a
    // share outside 0..1 is logged and read as 0.
    float HealthProcent() const;

    // The vehicle among the parents (looked up again while none has been found); null for a
    // status outside any vehicle.
    DrivableVehicle* RootDrivableVehicle();
    // The vehicle's current driver status, or none.
    HitEntity* GetVehicleDriver();

    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    // Heals by `amount`; a burning vehicle stops burning and its engine runs again.
    void Repair(float amount);
    void CustomDeadNow() { OnDie(); }
    void UpdateSmokeState();
    void IgniteCar();

    // --- engine hooks
    // Finds the vehicle and its pooled root, registers with the combat registry and hooks the
    // pool's reset of the root.
    void OnEnable() override;
    void OnStart() override;

    // --- HitEntity
    void Initialization(bool setUpHealth) override;
    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    void SpecifficEffect(const glm::vec3& hitPos) override;
    void OnDie() override;
    void OnDieAction(bool notDie);

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("IsArmored", &VehicleStatus::IsArmored);
        v.Field("AdditionalColliders", &VehicleStatus::AdditionalColliders);
        v.Field("DestroyReplace", &VehicleStatus::DestroyReplace);
        v.Field("DestroyOffset", &VehicleStatus::DestroyOffset);
        v.Field("SmokePoint", &VehicleStatus::SmokePoint);
        v.Field("CarSmokes", &VehicleStatus::CarSmokes);
        v.Field("Explosion", &VehicleStatus::Explosion);
        v.Field("ReplacementDestroyTime", &VehicleStatus::ReplacementDestroyTime);
    }

private:
    bool InPlayerVehicle();
    void WorsenRelations();
    void DeInitOnExplosion();
    void ResetForPool();
    void ThrowOutHero(engine::SceneObject& root);
    void FindRootObject();
    engine::Routine Burn();
    // The player's car died with him inside: kept so that later hits do not kill him again.
    bool diedWithPlayer = false;
    // A heal is offered to the player in robot form; his answer decides the death.
    bool healOffered = false;
};

inline constexpr engine::EnumEntry<VehicleStatus::SmokeState> kSmokeStateNames[] = {
    {VehicleStatus::SmokeState::None, "None"},
    {VehicleStatus::SmokeState::Low, "Low"},
    {VehicleStatus::SmokeState::Medium, "Medium"},
    {VehicleStatus::SmokeState::Critical, "Critical"}};
constexpr std::span<const engine::EnumEntry<VehicleStatus::SmokeState>> EnumMembers(VehicleStatus::SmokeState) {
    return kSmokeStateNames;
}

}  // namespace game
