/*
 * Bursts a tyre on a fast enough trigger contact and mends it later. OnTriggerBegin filters the
 * contacts; Pop hides the model, spawns a loose tyre, shrinks the wheel collider to nothing and
 * switches this object off. Mend reverses these steps, normally through a pool hook registered by
 * Pop. The burst flag keeps the two strictly alternating.
 */
#include "game/vehicles/damage/TireDamageScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/car/SpeedCalculator.h"

ENGINE_REGISTER_COMPONENT(game::TireDamageScript, "TireDamageScript");

namespace game {

void TireDamageScript::OnTriggerBegin(engine::Collider& other) {
    const SpeedCalculator* speed = Player.Get();
    // Without a speed calculator the speed reads 0, so a tyre with a threshold of 0 or more cannot
    // burst.
    Speed = speed ? speed->Speed : 0.f;
    if (burst || !(Speed > TirePopSpeed)) return;
    if (other.CompareTag("Player") || other.CompareTag("Trigger")) return;
    Pop();
}

void TireDamageScript::Pop() {
    burst = true;
    // Switching objects off and spawning can run other code, so the id is checked after such steps
    // before members are used again.
    const engine::ObjectId self = Id();
    if (engine::SceneObject* tire = TireMesh.Get()) tire->SetActive(false);
    if (!engine::Object::Resolve(self)) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* at = PopedTireSpawnPos.Get();
    if (pool && TireRigid && at) {
        const engine::Transform& t = at->GetTransform();
        popedTire.Reset(pool->GetFromPool(TireRigid.Get(), t.Position(), t.Rotation()));
        if (!engine::Object::Resolve(self)) return;
    }
    if (engine::WheelCollider* wheel = TheWheelCollider.Get()) {
        // The radius has to be read before it is set to 0, as Mend has no other source for it.
        wheelRadius = wheel->Radius();
        wheel->SetRadius(0.f);
    }
    // The car goes back to the pool with its tyre mended and the loose one with it.
    if (pool) {
        engine::Ref<TireDamageScript> ref(this);
        // Climbs from the tyre towards the root and stops at the first object for which the pool
        // accepts the hook.
        for (engine::Transform* t = &GetTransform(); t; t = t->Parent())
            if (pool->AddBeforeReturnEvent(&t->Owner(), [ref](engine::SceneObject&) {
                    if (TireDamageScript* tire = ref.Get()) tire->Mend();
                }))
                break;
    }
    // Comes last because the steps above still use this component; Mend switches the object on
    // again.
    Owner().SetActive(false);
}

void TireDamageScript::Mend() {
    // On a whole tyre wheelRadius may still be 0 or out of date, and going on would write it to
    // the wheel.
    if (!burst) return;
    burst = false;
    if (engine::SceneObject* loose = popedTire.Get())
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(loose);
    popedTire.Reset();
    if (engine::SceneObject* tire = TireMesh.Get()) tire->SetActive(true);
    if (engine::WheelCollider* wheel = TheWheelCollider.Get()) wheel->SetRadius(wheelRadius);
    Owner().SetActive(true);
}

// A car that leaves the world takes its loose tyre along.
void TireDamageScript::OnDestroy() {
    if (engine::SceneObject* loose = popedTire.Get())
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(loose);
    popedTire.Reset();
}

}  // namespace game
