/*
 * Runs a mission from its start to its reward by moving currentTask along the steps. Init binds
 * the steps and starts the first; after that, steps call MoveToTask, where a task means the next
 * step and null means completion. The timer, panels and manager are each skipped when absent.
 */
#include "game/missions/Qwest.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/interface/QwestCompletePanel.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/shell/InGameLogManager.h"

namespace game {

namespace {

void QwestLog(MessageType kind, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(kind, text);
}

}  // namespace

void Qwest::Init() {
    // Cleared on each start, so a mission played again can complete and pay again.
    completed = false;
    StartSelectedDialog(StartDialog);
    // Every step must know its mission before the first TaskStart, because a step that moves on at
    // once does so through CurrentQwest.
    for (const auto& task : TasksList) task->Init(this);
    if (TimerValue > 0.f)
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->StartCountdown(TimerValue, this);
    QwestLog(MessageType::QuestStart, QwestTitle);
    currentTask = TasksList.empty() ? nullptr : TasksList.front().get();
    if (currentTask) currentTask->TaskStart();
}

void Qwest::MoveToTask(BaseTask* task) {
    // A completed mission pays once: a late call from its last step changes nothing.
    if (completed) return;
    // Counts only moves made inside other moves. If two steps keep sending each other on from
    // TaskStart, 64 nested calls go through and the 65th fails the mission instead of exhausting
    // the stack.
    if (nestedMoves >= MaxNestedMoves) {
        engine::Log::Error("Qwest: the steps of \"" + Name + "\" move on in a loop; the mission fails");
        if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->QwestFailed(this);
        return;
    }
    // The destructor lowers the count on every way out below.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(nestedMoves);
    if (currentTask) currentTask->Finished();
    if (task) {
        currentTask = task;
        if (TimerValue > 0.f && task->AdditionalTimer > 0.f) {
            if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->AddAdditionalTime(task->AdditionalTimer);
            // The log shows whole seconds: 12.9 reads "12", while the timer receives 12.9.
            QwestLog(MessageType::AddQuestTime, std::to_string(int32_t(std::trunc(task->AdditionalTimer))));
        }
        task->TaskStart();
        if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
        return;
    }
    // Set before the dialog and the reward, so a MoveToTask call reached from either returns at
    // the top.
    completed = true;
    StartSelectedDialog(EndDialog);
    QwestLog(MessageType::QuestFinished, QwestTitle);
    if (TimerValue > 0.f)
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->EndCountdown();
    Rewards.GiveReward();
    if (ShowQwestCompletePanel)
        if (QwestCompletePanel* panel = QwestCompletePanel::InstanceOrNull())
            panel->ShowCompletedQwestInfo("Mission complete", Rewards);
    // Done: the mission leaves the running ones and what it unlocks becomes available.
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->QwestResolved(this);
}

std::string Qwest::GetQwestStatus() const {
    return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : std::string());
}

}  // namespace game
