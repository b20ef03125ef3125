/*
 * Waits for a pooled marker's first contact and lets the layer of what it touched choose the shark
 * to take from the pool. Contact and time-out both set temp and end in ReturnMarker, so one
 * activation asks for at most one shark. Enabling arms the timer; the first contact or disabling
 * cancels it.
 */
#include "game/population/sharks/SharkWaterCheck.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::SharkWaterCheck, "SharkWaterCheck");

namespace game {

void SharkWaterCheck::OnEnable() {
    temp = false;
    InWater = false;
    CancelInvoke("NothingTouched");
    Invoke("NothingTouched", NothingTouchedTimeOut);
}

void SharkWaterCheck::OnDisable() { CancelInvoke("NothingTouched"); }

void SharkWaterCheck::OnTriggerBegin(engine::Collider& other) {
    const bool water = other.Owner().Layer() == WaterLayer;
    if (water) InWater = true;
    if (temp) return;
    // Set before the pool is called, so that a contact raised while the shark is being taken
    // cannot ask for a second one.
    temp = true;
    CancelInvoke("NothingTouched");
    PoolManager* pool = PoolManager::InstanceOrNull();
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    const engine::Ref<SharkWaterCheck> self(this);
    if (water) {
        engine::Log::Info("in water " + other.Owner().Name());
        GameManager* hub = GameManager::Instance();
        const engine::Transform* hero = hub ? hub->Characters.Get() : nullptr;
        // Without a hero the marker's own position serves.
        const glm::vec3 ahead = hero ? hero->Position() + hero->Forward() * 15.f : GetTransform().Position();
        if (pool && controllerShark.Get()) pool->GetFromPool(controllerShark.Get(), ahead, none);
    } else {
        engine::Log::Info("Out of water " + other.Owner().Name());
        if (pool && enemyShark.Get()) pool->GetFromPool(enemyShark.Get(), GetTransform().Position(), none);
    }
    // Taking a shark may have run anything, this marker's own return included.
    if (SharkWaterCheck* still = self.Get()) still->ReturnMarker();
}

void SharkWaterCheck::NothingTouched() {
    engine::Log::Warning("Shark marker " + Owner().Name() + " touched nothing in " + std::to_string(int(NothingTouchedTimeOut)) +
                         " s; it goes back without a shark");
    temp = true;
    ReturnMarker();
}

void SharkWaterCheck::ReturnMarker() {
    // A marker already inactive has gone back, perhaps during the spawn, and is not returned
    // twice.
    if (!Owner().ActiveInHierarchy()) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // Without a pool, or when the pool refuses it, the marker is just switched off.
    if (!pool || !pool->ReturnToPool(&Owner())) Owner().SetActive(false);
}

}  // namespace game
