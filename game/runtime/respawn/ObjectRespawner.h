#pragma once
// A spawn spot in the city: it keeps one pooled object (a pick-up, a collectible, an NPC, a
// parked vehicle) at its place and puts a new one there RespawnTime seconds of game time
// after the last one was collected or killed. Respawners lie among the city objects that
// the stash switches with their sectors, so a spot acts each time its sector comes on. An
// object that goes back to the pool for any other reason (it left the active sectors) is
// replaced at the next switch-on without waiting; a collected collectible never comes back.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/respawn/RespawnedObjectType.h"

namespace game {

class HitEntity;
class PickUp;

class ObjectRespawner : public engine::Component {
public:
    // Editor-set.
    engine::TemplateRef ObjectPrefab;
    // Marks for a spawned vehicle's rewarded-entry check.
    bool rewardedVehicle = false;
    bool homeVehicle = false;
    RespawnedObjectType ObjectType = RespawnedObjectType::None;
    float RespawnTime = 60.f;
    // How a spawned NPC behaves.
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    // A collectible of this spot has been collected.
    bool isTaken = false;
    bool DebugVal = false;

    // Run-time state.
    engine::Ref<engine::SceneObject> controlledObject;
    // Game time at which the last object was collected or killed.
    float lostControllTime = 0.f;
    bool awaked = false;

    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }
    void SetIsTaken(bool val) { isTaken = val; }
    // The object currently out, or null.
    engine::SceneObject* GetControlledObject() const { return controlledObject.Live(); }

    // The creation steps: the editor's placeholder model goes, and the first switch-on spawns.
    void OnCreate() override;
    // Spawns when nothing is out and the respawn time has passed, then places what is out.
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ObjectPrefab", &ObjectRespawner::ObjectPrefab);
        v.Field("rewardedVehicle", &ObjectRespawner::rewardedVehicle);
        v.Field("homeVehicle", &ObjectRespawner::homeVehicle);
        v.Field("ObjectType", &ObjectRespawner::ObjectType);
        v.Field("RespawnTime", &ObjectRespawner::RespawnTime);
        v.Field("SpawnGuardNpc", &ObjectRespawner::SpawnGuardNpc);
        v.Field("SpawnManiacNpc", &ObjectRespawner::SpawnManiacNpc);
        v.Field("isTaken", &ObjectRespawner::isTaken);
        v.Field("DebugVal", &ObjectRespawner::DebugVal);
        v.Method("SetCollectionRespawner", &ObjectRespawner::SetCollectionRespawner);
    }

protected:
    void Awake();
    // The steps of each switch-on.
    void EnableSteps();

private:
    void Spawn();
    void SetUpNpc(engine::SceneObject& copy);
    void MarkVehicle(engine::SceneObject& copy);
    // Before the copy goes back to the pool: a collected or killed object starts the wait.
    void BeforeReturn(engine::SceneObject& copy);

    engine::Ref<PickUp> pickUp;
    engine::Ref<HitEntity> hitEntity;
};

// A respawner whose object the garage can swap.
class ControlableObjectRespawner : public ObjectRespawner {
public:
    // Nothing without `newObject`. With `instantReturn` the object out goes back to the pool
    // at once. The new template (and type, unless None) is kept and is due at once: an active
    // respawner spawns it now.
    void SetNewObject(engine::SceneObject* newObject, RespawnedObjectType newObjectType, bool instantReturn);

    template <class V>
    static void DescribeFields(V& v) {
        ObjectRespawner::DescribeFields(v);
    }
};

}  // namespace game
