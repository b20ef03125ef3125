#pragma once
// The NPC seated at the wheel of a traffic, police or race vehicle. While seated it is only a
// posed model (a pooled figure bent like the vehicle's seat rig) and a pooled hit box whose
// driver status stands for the driver's health; the walking NPC exists only once the driver
// has left. It leaves three ways: on its feet (pulled out by the hero, dropped by the police),
// thrown out as a ragdoll (kicked, pulled by the rope, thrown off a motorcycle, drowned), or
// dead in its seat, where it stays until the vehicle goes or the hero takes it.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/player/factions/Faction.h"

namespace game {

class BaseNPC;
class BaseStatusNPC;
class DrivableVehicle;
class DriverStatus;
class HitEntity;

class DummyDriver : public engine::Component {
public:
    using DummyEvent = std::function<void()>;

    // Force of a driver thrown or pushed out as a ragdoll, per unit of its direction.
    static constexpr float RagdollPush = 20000.f;
    // Exit points among the vehicle's entry points: on foot, pulled out, dead.
    static constexpr size_t ExitOnFoot = 0, ExitForced = 2, ExitDead = 4;

    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> DriverModel;            // the seated model's template
    engine::Ref<engine::SceneObject> DriverNPC;              // the walking NPC's template
    engine::Ref<engine::SceneObject> DriverVehStatusPrefab;  // the hit box's template
    float forceGetOutAnimationLength = 3.f;
    float getOutAnimationLength = 2.8f;
    bool DriverDead = false;
    engine::Ref<game::DriverStatus> DriverStatus;
    engine::Ref<engine::Transform> driverIdeal;
    engine::Ref<engine::SceneObject> initedDriverModel;
    engine::Ref<engine::SceneObject> driverStatusGO;
    engine::Ref<DrivableVehicle> localDrivableVehicle;
    engine::Ref<BaseStatusNPC> initedStatusNpc;
    bool driverOnVehicle = false;
    // Raised once when the driver has got out on its feet; cleared after.
    DummyEvent DummyExitEvent;
    bool isMixamoRig = false;
    bool isDebug = false;

    bool HaveDriver() const { return initedDriverModel.Get() != nullptr; }
    BaseStatusNPC* InitedStatusNPC() const { return initedStatusNpc.Get(); }
    // The side the seated driver is on: his status's, else that of the NPC he gets out as.
    game::Faction DriverFaction() const;

    // Seats the driver: the model from the pool posed like the seat rig, the hit box on its
    // hips, and the vehicle told of its driver. Nothing without a model template.
    void InitDriver(DrivableVehicle* drivableVehicle);
    // The seated model and the hit box back to the pool.
    void DeInitDriver();
    // The driver died in the seat: posed dead, the car's AI let go, the car stopped.
    void DriverDie();
    // The driver gets out on its feet (pulled out when `force`): a walking NPC takes the
    // model's place over two frames, at the vehicle's exit point 2 when forced, 4 when dead,
    // else 0; an alive driver walks off as a pedestrian (or falls as a ragdoll with
    // `isReplaceOnRagdoll`), a dead one falls. The disturber is its enemy.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // The driver is thrown out as a ragdoll pushed along the direction.
    void DropRagdoll(HitEntity* disturber, const glm::vec3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);

    // Poses `model` like `ideal`: the node's local pose, then each child of the same name.
    void CopyTransformRecurse(const engine::Transform* ideal, engine::Transform* model) const;

    // A getting-out cut short (the driver object switched off with the vehicle): the NPC
    // goes back to the pool instead of hanging in the car.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DriverModel", &DummyDriver::DriverModel);
        v.Field("DriverNPC", &DummyDriver::DriverNPC);
        v.Field("DriverVehStatusPrefab", &DummyDriver::DriverVehStatusPrefab);
        v.Field("forceGetOutAnimationLength", &DummyDriver::forceGetOutAnimationLength);
        v.Field("getOutAnimationLength", &DummyDriver::getOutAnimationLength);
        v.Field("isMixamoRig", &DummyDriver::isMixamoRig);
        v.Field("isDebug", &DummyDriver::isDebug);
    }

private:
    engine::Routine GetOut(bool force, engine::Ref<HitEntity> disturber, bool isReplaceOnRagdoll);
    // A walking NPC from DriverNPC with its slot and water sensor seen to; null without one.
    BaseNPC* IssueNPC(bool countAsPedestrian);
    // Stops the vehicle, lets its AI go, gives the seat back and the driver object home.
    void LeaveVehicle();
    // The NPC half way out: parented, kinematic, its colliders triggers (or the other way).
    static void HoldInVehicle(BaseNPC& npc, bool hold);
    engine::Ref<BaseNPC> exitingNpc;
};

}  // namespace game
