/*
 * Passes a step's requests on: texts to the dialog panel, moves to the owning mission, and a
 * failed step back to the manager as the mission's failure.
 */
#include "game/missions/BaseTask.h"

#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/missions/dialogs/DialogManager.h"

namespace game {

void BaseTask::StartDialog(const std::string& dialog) {
    // Length is counted in bytes: "ok" is dropped silently, "yes" goes on to the panel.
    if (dialog.size() <= MinCharDialogLength) return;
    if (DialogManager* dialogs = DialogManager::InstanceOrNull()) dialogs->StartDialog(std::string_view(dialog));
    else engine::Log::Warning("BaseTask: no dialog panel for a mission dialog");
}

void BaseTask::MoveTo(BaseTask* task) {
    if (CurrentQwest) CurrentQwest->MoveToTask(task);
}

void BaseTask::GoBack() {
    if (PrevTask) {
        MoveTo(PrevTask);
        return;
    }
    if (GameEventManager* events = GameEventManager::InstanceOrNull(); events && CurrentQwest) events->QwestFailed(CurrentQwest);
}

}  // namespace game
