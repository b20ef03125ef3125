#pragma once
// The gun sets that tanks, helicopters and mechs carry only while someone drives them: a
// pooled copy of the set's template hung under the vehicle at its origin, de-initialised by
// the pool's hook whenever it goes back, and given back when the driver leaves.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "game/runtime/PoolManager.h"

namespace game {

// A copy of `prefab` from the pool under `vehicle`, or null (no template, no pool, or a pool
// at its maximum).
template <class Gun>
Gun* MountPooledGun(engine::SceneObject* prefab, engine::Transform& vehicle) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    Gun* gun = pool && prefab ? pool->GetFromPool<Gun>(prefab) : nullptr;
    if (!gun) return nullptr;
    pool->AddBeforeReturnEvent(&gun->Owner(), [ref = engine::Ref<Gun>(gun)](engine::SceneObject&) {
        if (Gun* g = ref.Get()) g->DeInit();
    });
    engine::Transform& t = gun->GetTransform();
    t.SetParent(&vehicle, false);
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(engine::Quaternion::Identity);
    return gun;
}

// The held set back to the pool (its hook de-initialises it; without a pool it is
// de-initialised here), and the reference cleared.
template <class Gun>
void ReleasePooledGun(engine::Ref<Gun>& held) {
    Gun* gun = held.Get();
    held.Reset();
    if (!gun) return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !pool->ReturnToPool(gun)) gun->DeInit();
}

}  // namespace game
