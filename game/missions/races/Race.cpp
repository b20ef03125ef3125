/*
 * Hands out a race's checkpoints, finds the scene's track and takes back the last node placed on
 * it.
 */
#include "game/missions/races/Race.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/missions/races/RaceTrackPointClick.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::Race, "Race");
ENGINE_REGISTER_COMPONENT(game::RaceTrackPointClick, "RaceTrackPointClick");

namespace game {

// Returns a copy of the list, whose references may be empty; RaceManager::InitRace tests them
// before it starts a race.
std::vector<engine::Ref<engine::Transform>> Race::GetCheckPoints() const {
    const RaceTrackPointClick* track = raceCheckPoints.Get();
    return track ? track->raceNodesList : std::vector<engine::Ref<engine::Transform>>{};
}

RaceTrackPointClick* RaceTrackPointClick::Instance() {
    if (RaceTrackPointClick* live = instance.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    RaceTrackPointClick* found = world ? world->FindObjectOfType<RaceTrackPointClick>() : nullptr;
    if (!found) engine::Log::Error("RaceTrackPointClick отсутствует на сцене");
    // A found track is remembered for later calls; after a miss the next call searches again.
    instance.Reset(found);
    return found;
}

void RaceTrackPointClick::CtrlZ() {
    if (raceNodesList.empty()) return;
    const engine::Ref<engine::Transform> last = raceNodesList.back();
    // Taken off the list before it is destroyed, so the list does not keep a reference to a dead
    // node.
    raceNodesList.pop_back();
    if (engine::Transform* node = last.Get()) node->Owner().GetWorld().DestroyImmediate(&node->Owner());
    if (raceNodesList.empty()) return;
    engine::Transform* before = raceNodesList.back().Get();
    const engine::Transform* parent = before ? before->Parent() : nullptr;
    // The current node moves back only to one that hangs under the expected parent.
    if (parent && parent->Owner().Name() == NodesParentName) raceNode.Reset(before);
}

}  // namespace game
