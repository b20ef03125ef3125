/*
 * Works in two phases around a shared list. UpdateObjects fills ObjectsToManage, then OnStart
 * empties it into objectsMap, keyed by the sector each object stands in at that moment, sets its
 * first state and subscribes to the sector manager. From then on both sector events go through
 * ToggleSectorsObjects, which consults only the map, so an object that moves later stays with its
 * starting sector. Switching an object can run hooks that destroy this manager, so the switching
 * loops hold a reference to it and stop once it is gone.
 */
#include "game/runtime/sectors/StashManager.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/areas/EffectArea.h"
#include "game/population/TrafficLight.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/runtime/sectors/SectorManager.h"

ENGINE_REGISTER_COMPONENT(game::StashManager, "StashManager");

namespace game {

namespace {

// ObjectsOfSector returns a reference, so its empty answer has to outlive the call.
const std::vector<engine::Ref<engine::SceneObject>> kNoObjects;

// The objects of every active component of type T in the loaded scenes, appended.
template <class T>
void GatherObjectsOf(const engine::World& world, std::vector<engine::SceneObject*>& out) {
    for (T* component : world.FindObjectsOfType<T>()) out.push_back(&component->Owner());
}

}  // namespace

StashManager* StashManager::Instance() {
    if (StashManager* live = instance.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    StashManager* found = world ? world->FindObjectOfType<StashManager>() : nullptr;
    // A failed search stores null, so the next call searches again.
    instance.Reset(found);
    return found;
}

void StashManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void StashManager::OnStart() {
    SectorManager& sectors = SectorManager::Instance();
    std::vector<int32_t> active = sectors.GetAllActiveSectors();
    // With {4, -1} reported as active only 4 remains, so an object filed under -1 is switched off
    // below.
    std::erase(active, -1);  // nothing outside the grid is ever active
    const SectorGrid grid = sectors.Grid();

    // Taken out first: switching an object runs its hooks, which may ask for anything.
    const std::vector<engine::Ref<engine::SceneObject>> objects = std::move(ObjectsToManage);
    ObjectsToManage.clear();
    objectsMap.clear();
    const engine::Ref<StashManager> self(this);
    for (const engine::Ref<engine::SceneObject>& entry : objects) {
        engine::SceneObject* object = entry.Live();
        if (!object) continue;
        const int32_t sector = grid.GetSector(object->GetTransform().Position());
        // Filed before the switch, so a hook run by SetActive already finds the object under its
        // sector.
        objectsMap[sector].push_back(entry);
        object->SetActive(std::find(active.begin(), active.end(), sector) != active.end());
        // The objects being walked are a local copy, but objectsMap belongs to the manager and
        // must not be touched after its end.
        if (!self) return;
    }

    SectorManager& following = SectorManager::Instance();  // a hook may have replaced it
    // Subscribed only after the loop, so these handlers never work on a half-sorted map.
    following.AddOnActivateListener([this](const std::vector<int32_t>& s) { SectorsToUnstash(s); }, this);
    following.AddOnDeactivateListener([this](const std::vector<int32_t>& s) { SectorsToStash(s); }, this);
}

void StashManager::SectorsToUnstash(const std::vector<int32_t>& sectors) { ToggleSectorsObjects(sectors, true); }

void StashManager::SectorsToStash(const std::vector<int32_t>& sectors) { ToggleSectorsObjects(sectors, false); }

void StashManager::ToggleSectorsObjects(const std::vector<int32_t>& sectors, bool toggle) {
    const engine::Ref<StashManager> self(this);
    for (size_t s = 0; s < sectors.size(); ++s) {
        const auto it = objectsMap.find(sectors[s]);
        if (it == objectsMap.end()) continue;
        // Inserting other sectors into an unordered_map leaves this reference valid; erasing this
        // sector's entry would not.
        const std::vector<engine::Ref<engine::SceneObject>>& objects = it->second;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (engine::SceneObject* object = objects[i].Live()) object->SetActive(toggle);
            // Checked after each object, before the loop condition reads the vector again, because
            // that vector dies with the manager.
            if (!self) return;
        }
    }
}

const std::vector<engine::Ref<engine::SceneObject>>& StashManager::ObjectsOfSector(int32_t sector) const {
    const auto it = objectsMap.find(sector);
    return it == objectsMap.end() ? kNoObjects : it->second;
}

void StashManager::UpdateObjects() {
    std::vector<engine::SceneObject*> gathered;
    size_t props = 0;
    if (engine::SceneObject* root = RootCity.Live()) {
        for (PseudoDynamicObject* prop : root->GetComponentsInChildren<PseudoDynamicObject>()) {
            gathered.push_back(&prop->Owner());
            ++props;
        }
    }
    GatherObjectsOf<ObjectRespawner>(Owner().GetWorld(), gathered);
    GatherObjectsOf<TrafficLight>(Owner().GetWorld(), gathered);
    GatherObjectsOf<EffectArea>(Owner().GetWorld(), gathered);

    // An object found by two of its components is managed once.
    std::unordered_set<const engine::SceneObject*> seen;
    // insert answers false for an object already in the set, so A, B, A shrinks to A, B.
    std::erase_if(gathered, [&](const engine::SceneObject* o) { return !seen.insert(o).second; });

    std::unordered_set<const engine::SceneObject*> listed;
    std::vector<engine::Ref<engine::SceneObject>> kept;
    for (const engine::Ref<engine::SceneObject>& entry : ObjectsToManage) {
        engine::SceneObject* object = entry.Get();
        // Entries that no longer resolve are dropped from the list here.
        if (!object) continue;
        listed.insert(object);
        kept.push_back(entry);
    }
    size_t added = 0;
    for (engine::SceneObject* object : gathered) {
        if (listed.contains(object)) continue;
        kept.emplace_back(object);
        ++added;
    }
    ObjectsToManage = std::move(kept);
    // The two numbers count different things: added covers new objects of every kind, props the
    // components found under RootCity before duplicates go. Three props and two traffic lights,
    // all new and distinct, log as 5/3.
    engine::Log::Info("Added " + std::to_string(added) + "/" + std::to_string(props) +
                      " Managing objects found. \nManaging objects: " + std::to_string(ObjectsToManage.size()));
}

}  // namespace game
