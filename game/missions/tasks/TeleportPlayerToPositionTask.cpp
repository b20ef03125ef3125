/*
 * Asks the interactions manager to move the hero and goes on within the same TaskStart when that
 * is accepted. A refusal, or no manager, is logged and fails the current mission.
 */
#include "game/missions/tasks/TeleportPlayerToPositionTask.h"

#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/player/entry/PlayerInteractionsManager.h"

namespace game {

void TeleportPlayerToPositionTask::TaskStart() {
    BaseTask::TaskStart();
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (entry && entry->TeleportPlayerToPosition(targetPosition, targetRotarion)) {
        GoForward();
        return;
    }
    // The name only serves the log line and is empty when the step has no mission.
    const std::string mission = CurrentQwest ? CurrentQwest->Name : std::string();
    engine::Log::Error("TeleportPlayerToPositionTask: the hero cannot be moved; the mission \"" + mission + "\" fails");
    if (GameEventManager* events = GameEventManager::InstanceOrNull(); events && CurrentQwest) events->QwestFailed(CurrentQwest);
}

}  // namespace game
