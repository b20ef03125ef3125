/*
 * Takes and gives back the pause a hint holds, and reports the hint's end to the training manager.
 */
#include "game/missions/training/TrainingBase.h"

#include "engine/core/ComponentType.h"
#include "game/missions/TrainingManager.h"
#include "game/runtime/GameplayUtils.h"

ENGINE_REGISTER_COMPONENT(game::TrainingBase, "TrainingBase");
ENGINE_REGISTER_COMPONENT(game::TrainingOffSceneObject, "TrainingOffSceneObject");

namespace game {

void TrainingBase::StartTraining() {
    // The flag stays false here, so ReleasePause will not resume a pause that this hint did not
    // take.
    if (GameplayUtils::OnPause()) return;
    GameplayUtils::PauseGame(PauseOwner);
    timeWasFreezed = true;
}

void TrainingBase::ReleasePause() {
    if (!timeWasFreezed) return;
    // Clearing the flag makes a second call, such as OnDestroy after EndTraining, do nothing.
    timeWasFreezed = false;
    GameplayUtils::ResumeGame(PauseOwner);
}

void TrainingBase::EndTraining() {
    ReleasePause();
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrainingEnd();
}

void TrainingBase::OnDestroy() { ReleasePause(); }

}  // namespace game
