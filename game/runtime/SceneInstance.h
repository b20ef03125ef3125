#pragma once
// Managers that are found in the scene on first use: the cached one while it lives, else the
// first one the current world holds (cached for next time), else null (remembered until a
// component is added or an object comes on).

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

template <class T>
T* FindSceneInstance(engine::Ref<T>& cache) {
    if (T* live = cache.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        cache.Reset(nullptr);
        return nullptr;
    }
    // A scene without the manager is searched again only once something could have brought one
    // in: callers ask every step, and a search walks the whole scene.
    static uint64_t missedWorld = 0, missedAt = 0;
    if (missedWorld == world->Serial() && missedAt == world->PresenceVersion()) return nullptr;
    T* found = world->FindObjectOfType<T>();
    cache.Reset(found);
    if (!found) {
        missedWorld = world->Serial();
        missedAt = world->PresenceVersion();
    }
    return found;
}

}  // namespace game
