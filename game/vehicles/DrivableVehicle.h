#pragma once
// Everything that can be driven or ridden: cars, motorcycles, bicycles, tanks, helicopters,
// the train, walking mechs, transformer cars and ridden animals. It sits on the root of a
// pooled vehicle and answers the hero's entry manager: which kind it is, whether it can be
// entered, on which side a point lies, where to get out and whether the door is blocked. It
// owns no driving physics: `Drive` takes a pooled `VehicleController` and binds it under the
// vehicle, `GetOut` gives it back. It also turns its collisions into sounds and damage, keeps
// a carving navigation obstacle while asked to, watches how deep it stands in water, and goes
// back to the pool when it is left outside the active sectors.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace engine {
class Body;
class BoxCollider;
class NavMeshObstacle;
class SceneObject;
struct Collision;
}  // namespace engine

namespace game {

class DriverStatus;
class DummyDriver;
class HitEntity;
class VehicleController;
class VehicleSource;
class VehicleStatus;

// Which door `OpenVehicleDoor` opens.
enum class VehicleDoor : int32_t { LeftDoor = 0, RightDoor = 1 };
inline constexpr engine::EnumEntry<VehicleDoor> kVehicleDoorNames[] = {{VehicleDoor::LeftDoor, "LeftDoor"},
                                                                       {VehicleDoor::RightDoor, "RightDoor"}};
constexpr std::span<const engine::EnumEntry<VehicleDoor>> EnumMembers(VehicleDoor) { return kVehicleDoorNames; }

class DrivableVehicle : public engine::Component, public IInitable {
public:
    // The points of a vehicle, all set on its template.
    struct VehiclePointsContainer {
        engine::Ref<engine::Transform> CenterOfMass;
        engine::Ref<engine::Transform> DriverPosition;
        engine::Ref<engine::Transform> TrafficDriverPosition;
        // Entry and exit points: [0] the door (and the point of an instant entry), [1] the
        // other side, [3] where a driver pulled out is entered from.
        std::vector<engine::Ref<engine::Transform>> EnterFromPositions;
        engine::Ref<engine::Transform> JumpOutPosition;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("CenterOfMass", &VehiclePointsContainer::CenterOfMass);
            v.Field("DriverPosition", &VehiclePointsContainer::DriverPosition);
            v.Field("TrafficDriverPosition", &VehiclePointsContainer::TrafficDriverPosition);
            v.Field("EnterFromPositions", &VehiclePointsContainer::EnterFromPositions);
            v.Field("JumpOutPosition", &VehiclePointsContainer::JumpOutPosition);
        }
    };

    // Body speed (units per second) from which nobody gets in.
    static constexpr float MaxSpeedToEnter = 20.f;
    // Seconds between two looks at the water depth, and between two out-of-sector checks.
    static constexpr float WaterCheckPeriod = 0.5f;
    static constexpr float SectorCheckPeriod = 10.f;

    // Layer numbers, resolved by every vehicle's creation step.
    static inline int32_t WaterLayerNumber = -1;
    static inline int32_t terrainLayerNumber = -1;
    static inline int32_t chatacterLayerNumber = -1;
    static inline int32_t staticObjectLayerNumber = -1;
    static inline int32_t smallDynamicLayerNumber = -1;
    static inline int32_t complexStaticObjectLayerNumber = -1;
    static inline int32_t bigDynamicLayerNumber = -1;
    static inline int32_t defaultLayerNumber = -1;

    // --- fields, in declaration order
    std::string carName;
    bool DebugLog = false;
    // The collision body shown while nobody drives, and the wheel set shown while someone does.
    engine::Ref<engine::SceneObject> VehicleSubstrateColider;
    engine::Ref<engine::SceneObject> Wheels;
    bool shark = false;
    engine::Ref<engine::SceneObject> sharkDriver;
    engine::Ref<engine::Transform> sharkTransform;
    engine::Ref<engine::Transform> sharkTransformPosition;
    // Template of the driving controller `Drive` takes from the pool.
    engine::Ref<engine::SceneObject> VehicleControllerPrefab;
    engine::Ref<game::VehicleSpecific> VehicleSpecificPrefab;
    engine::Ref<VehicleSound> SoundsPrefab;
    // Low-detail body hidden while driven.
    engine::Ref<engine::SceneObject> SimpleModel;
    std::vector<engine::Ref<engine::Renderer>> BodyRenderers;
    std::vector<engine::MaterialPtr> BodyMaterials;
    bool Tuning = false;
    bool OnGround = false;
    float Acceleration = 1.f;
    // Top speed in km/h.
    float MaxSpeed = 100.f;
    float DamagePerSpeed = 10.f;
    float SpeedForImpact = 7.f;
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    engine::Ref<game::WaterSensor> WaterSensor;
    // Height above the origin, along the vehicle's up axis, that water may reach.
    float MaxAcceptableWaterHigh = 0.8f;
    float ToSitPositionLerpTic = 0.15f;
    // Who drives now, the hero's driver proxy or an NPC's status; none when empty.
    engine::Ref<DriverStatus> CurrentDriver;
    // Door and get-in animations wanted.
    bool AnimateGetInOut = true;
    bool DeepInWater = false;
    // The NPC seated in the vehicle.
    engine::Ref<game::DummyDriver> DummyDriver;
    int32_t bodyMaterialIndex = -1;
    int32_t matId = 0;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    engine::Ref<engine::BoxCollider> boxSource;
    std::optional<SlowUpdateProc> verySlowUpdateProc;
    float waterDepth = -1000.f;
    float hitTimer = 1.f;
    bool isTransformer = false;
    engine::Ref<VehicleSource> vehicleSource;
    engine::Ref<VehicleController> controller;
    // Free space needed beside the vehicle to get out on that side; height of the exit over
    // the roof.
    float ExitRightMinDistance = 0.f;
    float ExitLeftMinDistance = 0.f;
    float ExitUpMinDistance = 3.f;
    engine::Ref<VehicleController> oldController;
    engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<engine::Body> mainRigidbody;

    // --- virtual operations, in slot order (Init and DeInit serve the pool's pair as well)
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    // The vehicle's own animator poses the rider.
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual void ApplyStabilization(float force) { (void)force; }
    // Takes the damage that hits the seated driver's proxy.
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
        (void)damage;
        (void)owner;
    }
    virtual void CheckLocationOnGround() { OnGround = true; }
    virtual void SetDummyDriver(game::DummyDriver* driver);
    // Creation: layer numbers, the vehicle source and its box, the sector timer.
    void OnCreate() override;
    // Issue from the pool: throws "<name> DrivableVehicle is missing VehicleControllerPrefab"
    // without a controller template; the health is set up and the water sensor initialised.
    void Init() override;
    // Return to the pool: a bound controller goes straight back, the obstacle goes, the water
    // sensor is reset.
    void DeInit() override;
    // Below 20 units per second, not a transformer, not tagged "Racer".
    virtual bool IsAbleToEnter();
    // Whether the point lies nearer the body's right side than its left.
    virtual bool PointOnTheLeft(const glm::vec3& pointPosition);
    virtual void ConstraintsSetup(bool isin) { (void)isin; }
    // Takes a controller from the pool and binds it (nothing without a template, while one is
    // bound, or when the pool gives none): the wheel set shows, the health takes the driver's
    // faction, the body stops, and the bus hears of the entry.
    virtual void Drive(HitEntity* driver);
    virtual void SteerStabilization(float steer) { (void)steer; }
    // Forgets the driver and releases the controller, which goes back to the pool once its
    // own de-initialisation has ended; only then does the bus hear of the exit.
    virtual void GetOut();
    // Adds a carving box obstacle the size of the vehicle source; false when one is there.
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    // The contact handler: the collision's sound and scratches, then, from SpeedForImpact on,
    // damage to another vehicle hit and (while DamagingFromCollision) to this one from walls.
    void OnCollisionBegin(const engine::Collision& c) override;
    virtual void OnCollisionSpecific(const engine::Collision& col) { (void)col; }
    virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
        (void)door;
        (void)isGettingIn;
    }
    // Position of entry point [1] when toLeft, else of [0] (the vehicle itself when missing).
    virtual glm::vec3 GetExitPosition(bool toLeft);
    // Whether the left door is blocked by something on the mask (or the hero's capsule is
    // covered, unless horizontalCheckOnly), with the offset where the driver is put instead.
    virtual bool IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                                     bool horizontalCheckOnly);
    void OnPhysicsStep() override;

    // --- engine hooks outside the slot table
    void OnStart() override;
    void OnEnable() override;

    // --- non-virtual operations
    // The body on the vehicle object, looked up on first use.
    engine::Body* MainRigidbody();
    // Signed forward speed in km/h.
    float Speed();
    VehicleStatus* GetVehicleStatus();
    // Finds the health and fills it, the first time only.
    void InitVehicleStatusOnce();
    bool vehStatusInitialized = false;
    VehicleSource* GetVehicleSource() const { return vehicleSource.Get(); }
    // Forgets the driver; unless the vehicle is a ridden animal its health loses the faction.
    void ResetDriver();
    // Wheel set shown and substrate hidden, or the other way round (only with both set).
    void ChangeSubstrate(bool isSubstrate);
    // Back to the pool (destroyed when the pool does not own it).
    void DestroyVehicle();
    // The body colour, picked at random among BodyMaterials on first use and kept for the
    // object's life; null without materials.
    engine::MaterialPtr GetBodyMaterial();
    // With Tuning: a one-material renderer takes the body colour, a renderer of more has its
    // last material named "Body..." replaced.
    void ChangeBodyColor(std::span<const engine::Ref<engine::Renderer>> renderers);
    // The body's centre of mass at the node (scaled by the vehicle's scale), and an inertia of
    // a box the size of the health collider measured upright.
    void ApplyCenterOfMass(engine::Transform* newCenterOfMass);
    // The diagonal inertia of a solid box of that mass and size.
    static glm::vec3 BoxInertia(float mass, const glm::vec3& size);
    // Entry point `index`, falling back to [0] with a log line when it is missing; null
    // without any.
    engine::Transform* EnterFromPosition(size_t index) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("carName", &DrivableVehicle::carName);
        v.Field("DebugLog", &DrivableVehicle::DebugLog);
        v.Field("VehicleSubstrateColider", &DrivableVehicle::VehicleSubstrateColider);
        v.Field("Wheels", &DrivableVehicle::Wheels);
        v.Field("shark", &DrivableVehicle::shark);
        v.Field("sharkDriver", &DrivableVehicle::sharkDriver);
        v.Field("sharkTransform", &DrivableVehicle::sharkTransform);
        v.Field("sharkTransformPosition", &DrivableVehicle::sharkTransformPosition);
        v.Field("VehicleControllerPrefab", &DrivableVehicle::VehicleControllerPrefab);
        v.Field("VehicleSpecificPrefab", &DrivableVehicle::VehicleSpecificPrefab);
        v.Field("SoundsPrefab", &DrivableVehicle::SoundsPrefab);
        v.Field("SimpleModel", &DrivableVehicle::SimpleModel);
        v.Field("BodyRenderers", &DrivableVehicle::BodyRenderers);
        v.Field("BodyMaterials", &DrivableVehicle::BodyMaterials);
        v.Field("Tuning", &DrivableVehicle::Tuning);
        v.Field("Acceleration", &DrivableVehicle::Acceleration);
        v.Field("MaxSpeed", &DrivableVehicle::MaxSpeed);
        v.Field("DamagePerSpeed", &DrivableVehicle::DamagePerSpeed);
        v.Field("SpeedForImpact", &DrivableVehicle::SpeedForImpact);
        v.Field("DamagingFromCollision", &DrivableVehicle::DamagingFromCollision);
        v.Field("VehiclePoints", &DrivableVehicle::VehiclePoints);
        v.Field("WaterSensor", &DrivableVehicle::WaterSensor);
        v.Field("MaxAcceptableWaterHigh", &DrivableVehicle::MaxAcceptableWaterHigh);
        v.Field("ToSitPositionLerpTic", &DrivableVehicle::ToSitPositionLerpTic);
        v.Field("ExitRightMinDistance", &DrivableVehicle::ExitRightMinDistance);
        v.Field("ExitLeftMinDistance", &DrivableVehicle::ExitLeftMinDistance);
        v.Field("ExitUpMinDistance", &DrivableVehicle::ExitUpMinDistance);
    }

private:
    // The contact's sound by the other party's layer, and the controller's scratches.
    void CollisionEffects(const engine::Collision& c);
    // Every 0.5 s while enabled: deep in water when the surface stands above the allowed height.
    engine::Routine WaterCheck();
    // Out of the active sectors (and not a racer): back to the pool.
    void OutOfSectorCheck();
    // The controller finished letting go: substrate back, controller to the pool.
    void OnControllerReleased();
};

}  // namespace game
