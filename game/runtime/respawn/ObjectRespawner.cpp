/*
 * Keeps one pooled copy of a prefab at a spot. Enabling the spot issues a copy if none is live and
 * RespawnTime has passed since lostControllTime. The pool's before-return event then lets go of
 * the copy, and restarts the wait only if it was taken or killed. The controllable variant swaps
 * the prefab and makes the next copy due at once. Calls that run hooks may destroy the spot, so a
 * reference to it is checked after them.
 */
#include "game/runtime/respawn/ObjectRespawner.h"

#include <exception>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/BaseNPC.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/population/pickups/PickUp.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/PoolManager.h"
#include "game/services/RewardedVideoCheck.h"

ENGINE_REGISTER_COMPONENT(game::ObjectRespawner, "ObjectRespawner");
ENGINE_REGISTER_COMPONENT(game::ControlableObjectRespawner, "ControlableObjectRespawner");

namespace game {

namespace {

float Now() { return float(engine::Time::GameTime()); }
const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

void ObjectRespawner::OnCreate() { Awake(); }

void ObjectRespawner::OnEnable() { EnableSteps(); }

// Runs its body once. EnableSteps calls it too, so the set-up is done whichever of the two hooks
// comes first.
void ObjectRespawner::Awake() {
    if (awaked) return;
    awaked = true;
    // The editor's placeholder model; a spot without one has nothing to remove.
    if (engine::Transform* placeholder = GetTransform().Child(0))
        Owner().GetWorld().DestroyImmediate(&placeholder->Owner());
    // Backdated so the first enable need not wait: at time 10 with RespawnTime 60 this is -50, and
    // -50 + 60 is already reached.
    lostControllTime = Now() - RespawnTime;
    engine::SceneObject* prefab = ObjectPrefab.object.Live();
    if (prefab && prefab->GetComponent<CollectionPickup>()) {
        // The prefab decides here, overriding the authored type.
        ObjectType = RespawnedObjectType::CollectionItem;
        if (DebugVal) engine::Log::Info(std::string("isTaken = ") + BoolText(isTaken));
    }
}

// The wait is checked only when this runs, not every frame: a spot that stays enabled past its
// respawn time issues nothing until it is enabled again.
void ObjectRespawner::EnableSteps() {
    Awake();
    const engine::Ref<ObjectRespawner> self(this);
    if (!controlledObject.Live() && Now() >= lostControllTime + RespawnTime) {
        // A collection item already taken is not issued again, nor reported to the collections
        // manager.
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) return;
        Spawn();
        if (!self) return;
    }
    engine::SceneObject* object = controlledObject.Live();
    if (object) {
        // The copy becomes a sibling of the spot, not its child, so switching the spot off does
        // not switch the copy off with it.
        object->GetTransform().SetParent(GetTransform().Parent());
        object->SetActive(true);
        if (!self) return;
        // Looked up again because the hooks of the switch-on may have destroyed or released the
        // copy.
        object = controlledObject.Live();
    }
    if (ObjectType == RespawnedObjectType::CollectionItem) {
        if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
            collections->OnPickupCreate(this, object);
    }
    if (DebugVal) {
        engine::Log::Info("controlledObject = " + (object ? object->Name() : std::string("null")));
        engine::Log::Info("respawner = " + Owner().Name());
    }
}

// Leaves controlledObject as it was when there is no pool, no live prefab, or the copy does not
// survive being issued.
void ObjectRespawner::Spawn() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = ObjectPrefab.object.Live();
    if (!pool || !prefab) return;
    const engine::Transform& spot = GetTransform();
    // Issuing the copy runs its hooks, and so do the set-ups below: they may destroy the copy
    // or this spot, so both are looked up again after each.
    const engine::Ref<ObjectRespawner> self(this);
    const engine::Ref<engine::SceneObject> copy(pool->GetFromPool(prefab, spot.Position(), spot.Rotation()));
    if (!self || !copy.Live()) return;
    controlledObject = copy;
    // Drops what belonged to the previous copy, so that BeforeReturn cannot judge this one by it.
    pickUp.Reset(nullptr);
    hitEntity.Reset(nullptr);
    if (ObjectType == RespawnedObjectType::Pickup || ObjectType == RespawnedObjectType::CollectionItem) {
        pickUp.Reset(copy->GetComponent<PickUp>());
        // Issued again, the pick-up starts uncollected, whatever an earlier life of the copy did.
        if (PickUp* issued = pickUp.Get())
            if (PickUpManager* pickups = PickUpManager::InstanceOrNull()) pickups->ForgetPickup(*issued);
    } else if (ObjectType == RespawnedObjectType::Entity) {
        hitEntity.Reset(copy->GetComponentInChildren<HitEntity>(true));
        if (copy->GetComponent<BaseNPC>()) SetUpNpc(*copy);
        if (!self || !copy.Live()) return;
    }
    if (homeVehicle || rewardedVehicle) MarkVehicle(*copy);
    if (!self || !copy.Live()) return;
    // Comes last, so a copy lost during its set-up gets no event. This ties the copy back to the
    // spot and is what later clears controlledObject.
    pool->AddBeforeReturnEvent(copy.Get(), PoolEventProcessor::PoolEvent(this, &ObjectRespawner::BeforeReturn));
}

void ObjectRespawner::SetUpNpc(engine::SceneObject& copy) {
    BaseNPC* npc = copy.GetComponent<BaseNPC>();
    npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    // A guard stands and fights; everyone else walks about.
    BaseControllerNPC* controller = nullptr;
    npc->ChangeController(SpawnGuardNpc ? BaseNPC::NPCControllerType::Smart : BaseNPC::NPCControllerType::Simple,
                          controller);
    // The cast gives null both when no controller was handed back and when it is of another kind;
    // the settings below are then skipped.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        if (!SpawnGuardNpc) smart->InitBackToDummyLogic();
        smart->IsFCKingManiac = SpawnManiacNpc || SpawnGuardNpc;
    }
}

void ObjectRespawner::MarkVehicle(engine::SceneObject& copy) {
    // A pooled copy may still carry the component from an earlier issue, so it is reused rather
    // than added twice.
    RewardedVideoCheck* check = copy.GetComponent<RewardedVideoCheck>();
    if (!check) check = copy.AddComponent<RewardedVideoCheck>();
    if (homeVehicle) {
        check->rewardedVideoBool = true;
        check->homeVehicle = true;
    }
    // Comes after the home branch and wins: with both flags set, rewardedVideoBool ends false
    // while homeVehicle stays true.
    if (rewardedVehicle) check->rewardedVideoBool = false;
}

// The wait counts from the return, not from the taking or killing: a killed entity returned at 100
// with RespawnTime 60 is due from 160. A copy returned unharmed leaves the old time, so the next
// enable can issue another at once.
void ObjectRespawner::BeforeReturn(engine::SceneObject& copy) {
    (void)copy;
    if (ObjectType == RespawnedObjectType::Pickup || ObjectType == RespawnedObjectType::CollectionItem) {
        PickUpManager* pickups = PickUpManager::InstanceOrNull();
        if (pickups && pickups->PickupWasTaked(pickUp.Live())) lostControllTime = Now();
    } else if (ObjectType == RespawnedObjectType::Entity) {
        HitEntity* entity = hitEntity.Live();
        if (entity && EntityManager::Instance().EntityWasKilled(*entity)) lostControllTime = Now();
    }
    // Done for every type, since the pool may hand the same object to someone else.
    controlledObject.Reset(nullptr);
}

// A null object changes nothing, and type None keeps the current type. Without instantReturn a
// copy already out stays, and the new prefab is used only after that copy is gone.
void ControlableObjectRespawner::SetNewObject(engine::SceneObject* newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    const engine::Ref<ControlableObjectRespawner> self(this);
    if (engine::SceneObject* out = controlledObject.Live(); out && instantReturn) {
        // Returned before the type changes, so that BeforeReturn still judges the old copy by its
        // own type.
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(out);
        if (!self) return;
    }
    ObjectPrefab.object.Reset(newObject);
    if (newObjectType != RespawnedObjectType::None) ObjectType = newObjectType;
    // Replaces any time the return has just recorded: at 100 with RespawnTime 60 this is -20, due
    // since 40.
    lostControllTime = float(engine::Time::GameTime()) - 2.f * RespawnTime;
    // An inactive spot issues the new object at its next enable instead.
    if (IsActiveAndEnabled()) EnableSteps();
}

}  // namespace game
