/*
 * Passes the enabling and the destruction of its object on to the training manager, with itself as
 * the argument; while no manager exists, nothing is sent.
 */
#include "game/missions/training/TrainingObjectTracker.h"

#include "engine/core/ComponentType.h"
#include "game/missions/TrainingManager.h"

ENGINE_REGISTER_COMPONENT(game::TrainingObjectTracker, "TrainingObjectTracker");

namespace game {

void TrainingObjectTracker::OnEnable() {
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrackedObjectActivated(*this);
}

void TrainingObjectTracker::OnDestroy() {
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrackedObjectDestroyed(*this);
}

}  // namespace game
