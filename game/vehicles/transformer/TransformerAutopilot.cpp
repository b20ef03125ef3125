/*
 * Stops a disguised car for good and swaps it for a pooled robot at the same position and
 * rotation. The stop comes first and does not depend on the swap, so when no robot can be had the
 * car simply stays halted. Once the robot is unfolding, its life is tied to the traffic's slot
 * count through a callback on its return to the pool, and the driver's own object goes back to the
 * pool last.
 */
#include "game/vehicles/transformer/TransformerAutopilot.h"

#include <glm/vec3.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/transformer/CarTransformer.h"
#include "game/vehicles/transformer/Transformer.h"

ENGINE_REGISTER_COMPONENT(game::TransformerAutopilot, "TransformerAutopilot");

namespace game {

void TransformerAutopilot::DropPassangers() {
    DriverExit = true;
    isWorking = false;
    // Falls back to a vehicle among the parents when the reference is empty. Both may fail, so the
    // vehicle can still be null until the template check below.
    DrivableVehicle* vehicle = drivableVehicle.Get();
    if (!vehicle) vehicle = Owner().GetComponentInParent<DrivableVehicle>();
    if (engine::Body* body = vehicle ? vehicle->MainRigidbody() : nullptr; body && !body->IsKinematic())
        body->SetVelocity(glm::vec3(0.f));
    HoldWheels(StandBrakeTorque);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get(); agent && agent->Owner().ActiveInHierarchy() && agent->Enabled())
        agent->SetIsStopped(true);

    const CarTransformer* disguise = vehicle ? vehicle->GetComponent<CarTransformer>() : nullptr;
    engine::SceneObject* robotTemplate = disguise ? disguise->NPCRobotPrefab.Get() : nullptr;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // A template can only come from a vehicle, so past this check the vehicle is known to be
    // non-null.
    if (!robotTemplate || !pool) {
        engine::Log::Warning(Owner().Name() + ": a robot car without a robot template stops where it is");
        return;
    }
    // Taking a robot from the pool and unfolding it can run code that removes this driver or the
    // car, so both are checked through references afterwards.
    const engine::Ref<TransformerAutopilot> self(this);
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    const engine::Transform& carT = vehicle->GetTransform();
    engine::SceneObject* robot = pool->GetFromPool(robotTemplate, carT.Position(), carT.Rotation());
    if (!self.Get() || !vehicleRef.Get()) return;
    Transformer* shape = robot ? robot->GetComponent<Transformer>() : nullptr;
    if (!shape) {
        engine::Log::Warning(Owner().Name() + ": no robot came out of the pool; the car stops where it is");
        // Returned before the callback below is added, so a robot that never took a slot does not
        // free one.
        if (robot) pool->ReturnToPool(robot);
        return;
    }
    transformer.Reset(robot);
    // The callback captures nothing, because the robot outlives this driver's use and the driver
    // may be pooled by then.
    pool->AddBeforeReturnEvent(robot, [](engine::SceneObject& returned) {
        if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->FreeTransformerVehicleSlot();
        if (Transformer* t = returned.GetComponent<Transformer>()) t->DeInit();
    });
    HitEntity* status = robot->GetComponentInChildren<HumanoidStatusNPC>();
    if (!status) status = robot->GetComponent<HitEntity>();
    instanceDriver.Reset(status);
    if (status) driverDiedHandle = status->DiedEvent.Add(static_cast<Autopilot*>(this), &Autopilot::DropedCopKillEvent);
    if (const BaseNPC* npc = robot->GetComponent<BaseNPC>())
        if (WaterSensor* sensor = npc->WaterSensor.Get()) sensor->Reset();
    shape->currentForm = TransformerForm::Car;

    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    HitEntity* hero = entry ? entry->Player() : nullptr;
    // The unfolding puts the car back into the pool, and this driver with it: nothing below
    // reads the fields the pool has cleared.
    shape->Transform(&vehicle->Owner(), hero);
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->TakeTransformerVehicleSlot();
    // Owner() needs a live driver, so it is reached only if the unfolding left this one in
    // existence.
    if (self.Get())
        if (PoolManager* p = PoolManager::InstanceOrNull()) p->ReturnToPool(&Owner());
}

void TransformerAutopilot::DeInit() {
    Autopilot::DeInit();
    // Only the link is dropped here, so a reused driver does not start out pointing at its
    // previous robot.
    transformer.Reset();
}

}  // namespace game
