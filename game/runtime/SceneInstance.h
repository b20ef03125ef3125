#pragma once
// Managers that are found in the scene on first use: the cached one while it lives, else the
// first one the current world holds (cached for next time), else null.

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

template <class T>
T* FindSceneInstance(engine::Ref<T>& cache) {
    if (T* live = cache.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    T* found = world ? world->FindObjectOfType<T>() : nullptr;
    cache.Reset(found);
    return found;
}

}  // namespace game
