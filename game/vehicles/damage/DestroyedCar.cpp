/*
 * Runs a wreck through one use and makes it reusable. Init records the wheels' places once,
 * detaches the wheels and pushes them sideways. RestoreWheels undoes that, called by the delayed
 * return, by the pool's return hook or by the next Init. The wheelsLoose flag lets these callers
 * overlap without restoring twice.
 */
#include "game/vehicles/damage/DestroyedCar.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::DestroyedCar, "DestroyedCar");

namespace game {

void DestroyedCar::Init() {
    engine::Transform& self = GetTransform();
    // The places must be read while the wheels still hang on the wreck. Later uses keep the first
    // record, so small errors do not add up.
    if (startedTranforms.empty()) {
        for (const auto* side : {&LeftWheels, &RightWheels})
            for (const auto& wheel : *side)
                if (engine::Body* body = wheel.Get()) {
                    const engine::Transform& t = body->GetTransform();
                    startedTranforms.push_back({engine::Ref<engine::SceneObject>(&body->Owner()), t.LocalPosition(), t.LocalRotation()});
                }
    }
    // A wreck issued again before its wheels came back starts from a whole wreck.
    if (wheelsLoose) RestoreWheels();
    // Handed back by anyone before its time, it takes its wheels along.
    if (PoolManager* pool = PoolManager::InstanceOrNull()) {
        // The hook holds a reference rather than a plain pointer, so it does nothing if the wreck
        // is gone by then.
        engine::Ref<DestroyedCar> selfRef(this);
        pool->AddBeforeReturnEvent(&Owner(), [selfRef](engine::SceneObject&) {
            if (DestroyedCar* wreck = selfRef.Get()) wreck->RestoreWheels();
        });
    }
    wheelsLoose = true;
    const glm::vec3 right = self.Right();
    // The id is kept in a local so that the loop can ask, after each push, whether this wreck
    // still exists before touching its members again.
    const engine::ObjectId id = Id();
    for (const auto& [side, sign] : {std::pair{&LeftWheels, -1.f}, std::pair{&RightWheels, 1.f}})
        for (size_t i = 0; i < side->size(); ++i) {
            engine::Body* body = (*side)[i].Get();
            if (!body) continue;
            body->GetTransform().SetParent(nullptr, true);
            body->AddForce(right * (sign * WheelPushStrength));
            if (!engine::Object::Resolve(id)) return;
        }
}

void DestroyedCar::RestoreWheels() {
    if (!wheelsLoose) return;
    // Cleared before the work starts, so the return hook that follows ReturnAfter's own call finds
    // nothing left to do.
    wheelsLoose = false;
    engine::Transform& self = GetTransform();
    for (const StartedTranform& place : startedTranforms) {
        engine::SceneObject* wheel = place.Object.Get();
        if (!wheel) continue;
        engine::Transform& t = wheel->GetTransform();
        // The parent comes first because the recorded position and rotation are relative to the
        // wreck.
        t.SetParent(&self, false);
        t.SetLocalPosition(place.LocalPosition);
        t.SetLocalRotation(place.LocalRotation);
        if (auto* body = wheel->GetComponent<engine::Body>()) {
            // The wheels were flung off, and without this they would carry their speed and spin
            // into the wreck's next use.
            body->SetVelocity(glm::vec3(0.f));
            body->SetAngularVelocity(glm::vec3(0.f));
        }
    }
}

void DestroyedCar::DeInitWithDelay(float delay) { StartRoutine(ReturnAfter(delay)); }

engine::Routine DestroyedCar::ReturnAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    RestoreWheels();
    // If there is no pool or it does not take the wreck, the wreck is switched off instead so that
    // it still disappears.
    if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && pool->ReturnToPool(&Owner())) co_return;
    Owner().SetActive(false);
}

}  // namespace game
