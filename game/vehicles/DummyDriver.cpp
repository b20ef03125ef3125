/*
 * Seats a pooled driver model with its hit box in a vehicle, and turns it into a walking NPC or a
 * ragdoll when he leaves. InitDriver does the seating; GetOut, a routine spread over frames, and
 * DropRagdoll, a single call, are the two ways out. Both take the NPC from IssueNPC, and
 * LeaveVehicle is their common end: it stops the vehicle and returns the model, the box and this
 * object to the pool. The driverOnVehicle flag lets one exit run per seating. Calls into the pool
 * or other objects can remove the driver, the NPC or the vehicle, so handles are read again after
 * them.
 */
#include "game/vehicles/DummyDriver.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/TrafficDriverLink.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

// Runs both when an NPC is issued and when it goes back, so that a pooled NPC does not carry over
// the sensor state of its last use.
void ResetWaterSensor(engine::SceneObject& npc) {
    if (WaterSensor* sensor = npc.GetComponentInChildren<WaterSensor>(true)) sensor->Reset();
}

// The NPC's combat controller, switched to; the controller it keeps when it has none (the
// host logs that).
BaseControllerNPC* SwitchToSmart(BaseNPC& npc) {
    BaseControllerNPC* controller = nullptr;
    npc.ChangeController(BaseNPC::NPCControllerType::Smart, controller);
    return controller;
}

}  // namespace

// The hit box's status answers first; without one the NPC template does, so a faction is known
// even before a driver has been seated.
Faction DummyDriver::DriverFaction() const {
    if (const game::DriverStatus* status = DriverStatus.Get()) return status->Faction;
    if (const engine::SceneObject* npc = DriverNPC.Get())
        if (const HitEntity* status = npc->GetComponentInChildren<HitEntity>(true)) return status->Faction;
    return Faction::NoneFaction;
}

// Poses the model after the ideal skeleton by matching children by name, level by level; the first
// child of that name wins. Position and rotation are copied, scale is not. A model bone without a
// counterpart is skipped together with everything beneath it, so extra parts such as a hat keep
// their own pose. A null on either side leaves the model as it is.
void DummyDriver::CopyTransformRecurse(const engine::Transform* ideal, engine::Transform* model) const {
    if (!ideal || !model) return;
    model->SetLocalPosition(ideal->LocalPosition());
    model->SetLocalRotation(ideal->LocalRotation());
    for (engine::Transform* child : std::vector<engine::Transform*>(model->Children())) {
        const engine::Transform* idealChild = nullptr;
        for (const engine::Transform* c : ideal->Children())
            if (c->Owner().Name() == child->Owner().Name()) {
                idealChild = c;
                break;
            }
        if (!idealChild) continue;
        if (isDebug) engine::Log::Info("CopyTransformRecurse: " + idealChild->Owner().Name() + " / " + Owner().Name());
        CopyTransformRecurse(idealChild, child);
    }
}

// --- seating --------------------------------------------------------------------------------

void DummyDriver::InitDriver(DrivableVehicle* vehicle) {
    engine::SceneObject* modelTemplate = DriverModel.Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!modelTemplate || !vehicle || !pool) return;
    driverOnVehicle = true;
    // Taking an object from the pool may run code that removes this driver or the vehicle. These
    // handles show it, and seating stops there rather than go on with a dead pointer.
    const engine::Ref<DummyDriver> self(this);
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    engine::SceneObject* model =
        pool->GetFromPool(modelTemplate, vehicle->GetTransform().Position(), vehicle->GetTransform().Rotation());
    if (!self.Get() || !vehicleRef.Get()) return;
    initedDriverModel.Reset(model);
    if (model) model->GetTransform().SetParent(&GetTransform(), true);
    localDrivableVehicle.Reset(vehicle);
    // Only a car moves the driver to its seat point; on other vehicles he stays where he was
    // placed. The model is already a child here and moves along, and its own local pose comes from
    // the skeleton copied at the end.
    if (dynamic_cast<DrivableCar*>(vehicle))
        if (const engine::Transform* seat = vehicle->VehiclePoints.DriverPosition.Get()) {
            GetTransform().SetPosition(seat->Position());
            GetTransform().SetRotation(seat->Rotation());
        }
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    // A box still held from before is reused; a new one is taken only when there is a model to
    // hang it on.
    if (!driverStatusGO.Get() && model)
        if (engine::SceneObject* boxTemplate = DriverVehStatusPrefab.Get()) {
            engine::SceneObject* box = pool->GetFromPool(boxTemplate);
            if (!self.Get() || !vehicleRef.Get()) return;
            if (box) {
                driverStatusGO.Reset(box);
                engine::Transform* hips = model->GetTransform().FindChild(isMixamoRig ? "mixamorig:Hips" : "metarig/hips");
                if (!hips) {
                    engine::Log::Warning(model->Name() + " has no hips bone: the driver's hit box sits on the model");
                    hips = &model->GetTransform();
                }
                // The offset and angles are local to the hips, so the box follows the body when
                // the pose changes. A vehicle without specifics puts it exactly on the bone.
                engine::Transform& t = box->GetTransform();
                t.SetParent(hips, false);
                t.SetLocalPosition(specific ? specific->DriverStatusPosition : glm::vec3(0.f));
                const glm::vec3 e = specific ? specific->DriverStatusRotation : glm::vec3(0.f);
                t.SetLocalRotation(engine::Quaternion::Euler(e.x, e.y, e.z));
                // If the box goes home by some other way, the handle is dropped with it, and the
                // next InitDriver takes a fresh box instead of using a pooled one.
                pool->AddBeforeReturnEvent(box, [self](engine::SceneObject&) {
                    if (DummyDriver* d = self.Get()) d->driverStatusGO.Reset();
                });
            }
        }
    engine::SceneObject* box = driverStatusGO.Get();
    DriverStatus.Reset(box ? box->GetComponent<game::DriverStatus>() : nullptr);
    if (VehicleStatus* health = vehicle->GetVehicleStatus()) {
        if (game::DriverStatus* status = DriverStatus.Get()) status->Init(&Owner(), !health->IsArmored);
        if (!self.Get() || !vehicleRef.Get()) return;
        vehicle->SetDummyDriver(this);
        if (!self.Get()) return;
        const engine::Ref<engine::SceneObject> boxRef(box);
        // Ties the box to this object: when the driver goes back to the pool without DeInitDriver,
        // his box does not stay behind on the model. The lambda holds the box itself, as the field
        // may have changed by then.
        pool->AddBeforeReturnEvent(&Owner(), [boxRef](engine::SceneObject&) {
            if (PoolManager* p = PoolManager::InstanceOrNull(); p && boxRef.Get()) p->ReturnToPool(boxRef.Get());
        });
        // This object is pooled, so the flag may still be set from a driver who died in an earlier
        // seating.
        DriverDead = false;
    }
    driverIdeal.Reset(specific ? specific->Skeleton.Get() : nullptr);
    if (engine::SceneObject* seated = initedDriverModel.Get()) CopyTransformRecurse(driverIdeal.Get(), &seated->GetTransform());
}

// Each handle is cleared before its object is returned, so a second call, or a return hook that
// leads back here, finds nothing left to return.
void DummyDriver::DeInitDriver() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (engine::SceneObject* model = initedDriverModel.Get()) {
        initedDriverModel.Reset();
        driverIdeal.Reset();
        initedStatusNpc.Reset();
        if (pool) pool->ReturnToPool(model);
    }
    if (engine::SceneObject* box = driverStatusGO.Get()) {
        driverStatusGO.Reset();
        if (pool) pool->ReturnToPool(box);
    }
}

// The dead driver stays in his seat: the model takes the dead pose and driverOnVehicle is left
// alone, so he can still be taken out later. DriverDead then makes GetOut choose the dead exit and
// the ragdoll. The vehicle is looked up again between the steps, since releasing the traffic
// driver or dropping passengers may remove it.
void DummyDriver::DriverDie() {
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    if (engine::SceneObject* model = initedDriverModel.Get())
        if (const VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr)
            CopyTransformRecurse(specific->SkeletonDead.Get(), &model->GetTransform());
    DriverDead = true;
    if (!vehicle) return;
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    ReleaseTrafficDriver(*vehicle);
    if (!vehicleRef.Get()) return;
    if (Autopilot* pilot = vehicle->Owner().GetComponentInChildren<Autopilot>()) pilot->DropPassangers();
    if (DrivableVehicle* v = vehicleRef.Get()) v->StopVehicle();
}

// --- getting out ----------------------------------------------------------------------------

BaseNPC* DummyDriver::IssueNPC(bool countAsPedestrian) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* npcTemplate = DriverNPC.Get();
    if (!pool || !npcTemplate) {
        engine::Log::Warning(Owner().Name() + " has no driver NPC to get out as");
        return nullptr;
    }
    const engine::Ref<DummyDriver> self(this);
    BaseNPC* npc = pool->GetFromPool<BaseNPC>(npcTemplate, GetTransform().Position(), GetTransform().Rotation());
    if (!npc || !self.Get()) return npc;
    const engine::Ref<BaseNPC> npcRef(npc);
    ResetWaterSensor(npc->Owner());
    // Only a driver who took a pedestrian's place gives one back.
    const bool counted = countAsPedestrian && TrafficManager::InstanceOrNull();
    if (counted) TrafficManager::InstanceOrNull()->TakePedestrianSlot(npc);
    // The hook captures the decision made now, so a slot is freed only if this NPC took one,
    // whatever happens to the driver or the traffic manager in the meantime.
    pool->AddBeforeReturnEvent(&npc->Owner(), [counted, npcRef](engine::SceneObject& o) {
        ResetWaterSensor(o);
        // The combat controller it got out with goes home with it.
        if (BaseNPC* n = npcRef.Get()) n->DeInitCurrentController();
        if (TrafficManager* traffic = TrafficManager::InstanceOrNull(); traffic && counted) traffic->FreePedestrianSlot();
    });
    // Both exits use this status afterwards to carry the health over, raise the alarm and start
    // the ragdoll.
    if (BaseStatusNPC* status = npc->StatusNpc.Get()) initedStatusNpc.Reset(status);
    else initedStatusNpc.Reset(npc->Owner().GetComponentInChildren<BaseStatusNPC>(true));
    return npcRef.Get();
}

// While held, the NPC overlaps the vehicle's body. Trigger colliders and a kinematic body keep the
// two from pushing each other apart; releasing it turns both settings back.
void DummyDriver::HoldInVehicle(BaseNPC& npc, bool hold) {
    for (engine::Collider* c : npc.Owner().GetComponentsInChildren<engine::Collider>(true)) c->SetIsTrigger(hold);
    if (engine::Body* body = npc.Owner().GetComponent<engine::Body>()) body->SetIsKinematic(hold);
}

void DummyDriver::LeaveVehicle() {
    // Returning this object to the pool has to come last, and no member may be touched after it.
    // Stopping the vehicle or releasing its traffic driver can already remove this object, hence
    // the checks in between.
    const engine::Ref<DummyDriver> self(this);
    if (DrivableVehicle* vehicle = localDrivableVehicle.Get()) {
        const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
        vehicle->StopVehicle();
        if (DrivableVehicle* v = vehicleRef.Get()) ReleaseTrafficDriver(*v);
    }
    if (!self.Get()) return;
    DeInitDriver();
    if (!self.Get()) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    // Both exits clear driverOnVehicle, so a further request for the same driver ends here. The
    // disturber is passed as a handle because he may be gone before the routine, which waits
    // across frames, gets to him.
    if (!HaveDriver() || !driverOnVehicle) return;
    StartRoutine(GetOut(force, engine::Ref<HitEntity>(disturber), isReplaceOnRagdoll));
}

engine::Routine DummyDriver::GetOut(bool force, engine::Ref<HitEntity> disturber, bool isReplaceOnRagdoll) {
    driverOnVehicle = false;
    // Done only while nobody drives: a new driver already bound has given the vehicle his own
    // faction, which must stay.
    if (DrivableVehicle* vehicle = localDrivableVehicle.Get(); vehicle && !vehicle->CurrentDriver.Get())
        if (VehicleStatus* health = vehicle->GetVehicleStatus()) health->Faction = Faction::NoneFaction;
    // Copied once because the routine suspends twice: the pedestrian slot, the exit point and the
    // final branch must agree even if DriverDead changes meanwhile.
    const bool dead = DriverDead;
    BaseNPC* npc = IssueNPC(!dead);
    if (!npc) {
        LeaveVehicle();
        co_return;
    }
    engine::Ref<BaseNPC> npcRef(npc);
    // Lets OnDisable find the NPC if this object is switched off while the routine is waiting.
    exitingNpc = npcRef;
    BaseControllerNPC* controller = SwitchToSmart(*npc);
    auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
    if (smart) {
        smart->InitBackToDummyLogic();
        // Under the driver's own parent the NPC travels with a moving vehicle until it is let go.
        if (engine::Transform* parent = GetTransform().Parent(); parent && npcRef.Get())
            npcRef->GetTransform().SetParent(parent, true);
        if (npcRef.Get()) HoldInVehicle(*npcRef, true);
        // Damage taken in the seat is kept: a driver left with 40 health gets out with 40. The box
        // is tested too, because DriverStatus is not cleared when the box goes back.
        if (const game::DriverStatus* status = DriverStatus.Get(); status && driverStatusGO.Get())
            if (BaseStatusNPC* npcStatus = initedStatusNpc.Get()) npcStatus->Health.Current = status->Health.Current;
    }
    co_await engine::EndOfFrame{};

    if (!npcRef.Get()) {
        exitingNpc.Reset();
        LeaveVehicle();
        co_return;
    }
    engine::Ref<engine::SceneObject> controllerObject;
    if (BaseControllerNPC* installed = npcRef->CurrentController()) controllerObject.Reset(&installed->Owner());
    // The controller sleeps while the NPC is moved to the exit and wakes a frame later, just
    // before the NPC is let go.
    if (engine::SceneObject* o = controllerObject.Get()) o->SetActive(false);
    // Force outranks death: a dead driver pulled out by force uses the forced exit.
    const size_t index = force ? ExitForced : (dead ? ExitDead : ExitOnFoot);
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    // A vehicle without that many entry points lets the driver out at its door (logged).
    const engine::Transform* exit = vehicle ? vehicle->EnterFromPosition(index) : nullptr;
    if (npcRef.Get()) {
        engine::SceneObject& o = npcRef->Owner();
        o.SetActive(false);
        if (exit) {
            engine::Log::Info(exit->Owner().Name());
            o.GetTransform().SetPosition(exit->Position());
            o.GetTransform().SetRotation(exit->Rotation());
        } else {
            engine::Log::Warning(Owner().Name() + ": the vehicle has no exit point; the driver gets out where he sat");
        }
        o.SetActive(true);
    }
    if (engine::SceneObject* model = initedDriverModel.Get()) {
        // Cleared first, so that LeaveVehicle does not return the model a second time.
        initedDriverModel.Reset();
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(model);
    }
    co_await engine::NextFrame{};

    // From here the NPC is on its own. Were the handle kept, LeaveVehicle would disable this
    // object and OnDisable would send the walker back to the pool.
    exitingNpc.Reset();
    if (BaseNPC* walker = npcRef.Get()) {
        if (engine::SceneObject* o = controllerObject.Get()) o->SetActive(true);
        if (npcRef.Get()) {
            HoldInVehicle(*npcRef, false);
            npcRef->GetTransform().SetParent(nullptr, true);
        }
        (void)walker;
    }
    if (BaseNPC* walker = npcRef.Get()) {
        auto* status = dynamic_cast<HumanoidStatusNPC*>(initedStatusNpc.Get());
        const glm::vec3 back = -GetTransform().Forward() * RagdollPush;
        if (!dead) {
            walker->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
            if (auto* s = dynamic_cast<SmartHumanoidController*>(walker->CurrentController())) s->InitBackToDummyLogic();
            if (!isReplaceOnRagdoll) {
                // Keeps the heading and drops the tilt taken from the exit point of a leaning
                // vehicle: angles of (20, 90, 10) become (0, 90, 0).
                const float yaw = walker->GetTransform().EulerAngles().y;
                walker->GetTransform().SetRotation(engine::Quaternion::Euler(0.f, yaw, 0.f));
            } else if (status) {
                status->ReplaceOnRagdoll(true, back);
            }
        } else if (status) {
            engine::SceneObject* ragdoll = nullptr;
            status->ReplaceOnRagdoll(false, ragdoll);
        }
    }
    if (HitEntity* enemy = disturber.Get(); enemy && npcRef.Get()) {
        if (BaseStatusNPC* status = initedStatusNpc.Get()) status->OnStatusAlarm(enemy);
        if (npcRef.Get() && disturber.Get())
            if (auto* s = dynamic_cast<SmartHumanoidController*>(npcRef->CurrentController())) s->AddPersonalTarget(disturber.Get());
        // Only the player pulling the driver out by force is reported as a crime; any disturber
        // still becomes the NPC's target.
        if (disturber.Get() && disturber->Faction == Faction::Player && force)
            if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->CommitedACrime();
    }
    // Taken out of the field before the call, so it fires once and the running handler survives if
    // it removes this object.
    if (DummyEvent exitEvent = std::move(DummyExitEvent)) {
        DummyExitEvent = nullptr;
        const engine::Ref<DummyDriver> self(this);
        exitEvent();
        if (!self.Get()) co_return;
    }
    LeaveVehicle();
}

void DummyDriver::OnDisable() {
    // The handle is set only while GetOut holds an NPC, so at other times this does nothing. It is
    // cleared before the return to keep the NPC from going back twice.
    BaseNPC* npc = exitingNpc.Get();
    exitingNpc.Reset();
    if (!npc) return;
    // The NPC was still held in the vehicle: it goes home rather than ride along in the pool.
    HoldInVehicle(*npc, false);
    npc->GetTransform().SetParent(nullptr, true);
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&npc->Owner());
}

void DummyDriver::DropRagdoll(HitEntity* disturber, const glm::vec3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
    if (!HaveDriver() || !driverOnVehicle) return;
    driverOnVehicle = false;
    const engine::Ref<DummyDriver> self(this);
    const engine::Ref<HitEntity> disturberRef(disturber);
    // The ragdoll starts from the seated model's place, not from an exit point, so the body does
    // not jump when it is thrown out.
    engine::Ref<engine::SceneObject> seated = initedDriverModel;
    BaseNPC* npc = IssueNPC(!DriverDead);
    if (!self.Get()) return;
    const engine::Ref<BaseNPC> npcRef(npc);
    if (npc) {
        if (const game::DriverStatus* status = DriverStatus.Get(); status && driverStatusGO.Get())
            if (BaseStatusNPC* npcStatus = initedStatusNpc.Get()) npcStatus->Health.Current = status->Health.Current;
        if (const engine::SceneObject* model = seated.Get()) {
            npc->GetTransform().SetPosition(model->GetTransform().Position());
            npc->GetTransform().SetRotation(model->GetTransform().Rotation());
        }
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (disturberRef.Get()) {
            BaseControllerNPC* controller = SwitchToSmart(*npc);
            if (npcRef.Get() && disturberRef.Get())
                if (BaseStatusNPC* status = initedStatusNpc.Get()) status->OnStatusAlarm(disturberRef.Get());
            // Read again from the NPC, since the alarm just raised may have changed its controller
            // or removed it.
            auto* smart = npcRef.Get() ? dynamic_cast<SmartHumanoidController*>(npcRef->CurrentController()) : nullptr;
            (void)controller;
            if (!smart) {
                engine::Log::Warning(npcRef.Get() ? npcRef->Owner().Name() + " has no SmartHumanoidController to turn on its disturber"
                                                  : std::string("The thrown driver is gone"));
            } else if (disturberRef.Get()) {
                smart->AddPersonalTarget(disturberRef.Get());
                smart->InitBackToDummyLogic();
            }
            if (HitEntity* d = disturberRef.Get(); d && d->Faction == Faction::Player)
                if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
                    // A throw he can recover from counts as the player attacking a human; one he
                    // cannot is reported as a crime.
                    if (canWakeUp) factions->PlayerAttackHuman(DriverStatus.Get());
                    else factions->CommitedACrime();
                }
        }
        if (auto* status = dynamic_cast<HumanoidStatusNPC*>(initedStatusNpc.Get()); status && npcRef.Get()) {
            status->IsInWater = isOnWater;
            // A waterHight of 10 is stored as 8.4. Both water values are set before the ragdoll
            // takes over, as the NPC may be gone after that call.
            status->LastWaterHeight = waterHight - 1.6f;
            status->ReplaceOnRagdoll(canWakeUp, direction * RagdollPush);
        }
    }
    // Without an NPC the driver still leaves, so the seat is cleared either way.
    if (!self.Get()) return;
    LeaveVehicle();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DummyDriver, "DummyDriver");
