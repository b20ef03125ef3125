#pragma once
// Pooled parts hung under a vehicle: its effects and weapons, and the gun sets that tanks,
// helicopters and mechs carry only while someone drives them: a pooled copy of the set's template hung under the vehicle at its origin, de-initialised by
// the pool's hook whenever it goes back, and given back when the driver leaves.

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "game/runtime/PoolManager.h"

namespace game {

// A copy of `prefab` from the pool under `parent` at its origin; null without either, without
// a pool, or when the pool gives none (or the copy lacks W).
template <class W = engine::SceneObject>
W* PooledCopyUnder(engine::SceneObject* prefab, engine::Transform* parent) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !prefab || !parent) return nullptr;
    W* copy = nullptr;
    if constexpr (std::is_same_v<W, engine::SceneObject>) copy = pool->GetFromPool(prefab);
    else copy = pool->GetFromPool<W>(prefab);
    if (!copy) return nullptr;
    engine::Transform& t = copy->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(engine::Quaternion::Identity);
    return copy;
}

// A copy of `prefab` from the pool under `vehicle`, or null (no template, no pool, or a pool
// at its maximum).
template <class Gun>
Gun* MountPooledGun(engine::SceneObject* prefab, engine::Transform& vehicle) {
    Gun* gun = PooledCopyUnder<Gun>(prefab, &vehicle);
    if (!gun) return nullptr;
    PoolManager::InstanceOrNull()->AddBeforeReturnEvent(&gun->Owner(), [ref = engine::Ref<Gun>(gun)](engine::SceneObject&) {
        if (Gun* g = ref.Get()) g->DeInit();
    });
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
