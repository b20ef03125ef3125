#pragma once
// Switches the city's static objects (props, respawners, traffic lights, effect areas) on and
// off with the sector grid: at the start every managed object outside the active sectors is
// stashed, and afterwards each sector's objects follow its activation and deactivation. The
// list of managed objects is gathered before play (UpdateObjects) and sorted into sectors at
// the start.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

class StashManager : public engine::Component {
public:
    // Editor-set: the root under which the city's props lie.
    engine::Ref<engine::SceneObject> RootCity;
    // The objects to stash, gathered by UpdateObjects; dropped once sorted at the start.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToManage;

    // The registered manager, else the first one in the loaded scenes (kept); null without.
    static StashManager* Instance();

    // Gathers the managed objects: the active props under RootCity, then the respawners,
    // traffic lights and effect areas of the loaded scenes. Entries already listed stay first,
    // in their order; new ones follow. Logs how many were added.
    void UpdateObjects();

    // Switch on, or off, every managed object of the given sectors.
    void SectorsToUnstash(const std::vector<int32_t>& sectors);
    void SectorsToStash(const std::vector<int32_t>& sectors);
    void ToggleSectorsObjects(const std::vector<int32_t>& sectors, bool toggle);

    // The managed objects lying in a sector (-1: outside the grid); empty before the start.
    const std::vector<engine::Ref<engine::SceneObject>>& ObjectsOfSector(int32_t sector) const;

    // Registers this manager unless one is registered.
    void OnCreate() override;
    // Sorts the objects into sectors, stashes those outside the active ones and follows the
    // sector events from now on.
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RootCity", &StashManager::RootCity);
        v.Field("ObjectsToManage", &StashManager::ObjectsToManage);
    }

private:
    static inline engine::Ref<StashManager> instance;

    std::unordered_map<int32_t, std::vector<engine::Ref<engine::SceneObject>>> objectsMap;
};

}  // namespace game
