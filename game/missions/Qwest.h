#pragma once
// A mission: a chain of task steps, of which the current one hears the bus's events, with a
// title, an optional countdown, start and end dialogs, a map mark, a start point and a reward.
// Missions come from the scene's mission file (QwestMaker); the tree of parent and child
// missions decides which become available once others are done.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/BaseTask.h"
#include "game/missions/UniversalReward.h"

namespace game {

class Qwest {
public:
    // Identity of the mission, and its key in the done record.
    std::string Name;
    // Shown in log lines, the mission list and the status line.
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    // Seconds of the countdown; 0 or less: none.
    float TimerValue = 0.f;
    // The mission can be played again once resolved.
    bool RepeatableQuest = false;
    // Index of the mission's map mark among the children of the manager's mark list; -1: none.
    int32_t MMMarkId = -1;
    // The mark, looked up from MMMarkId on first use.
    engine::Ref<engine::SceneObject> MarkForMiniMap;
    // The steps in authoring order; the first is the starting step.
    std::vector<std::unique_ptr<BaseTask>> TasksList;
    // The mission whose node holds this one, and the missions this one's node holds.
    Qwest* ParentQwest = nullptr;
    std::vector<Qwest*> QwestTree;
    // Where the start trigger and the map mark go; the trigger is scaled to the radius + 1.
    glm::vec3 StartPosition{0.f};
    float AdditionalStartPointRadius = 0.f;
    // Dialog texts played at start and at completion.
    std::string StartDialog;
    std::string EndDialog;
    // The step that receives events.
    BaseTask* currentTask = nullptr;

    Qwest() = default;
    explicit Qwest(std::vector<std::unique_ptr<BaseTask>> tasks) : TasksList(std::move(tasks)) {
        if (!TasksList.empty()) currentTask = TasksList.front().get();
    }
    Qwest(const Qwest&) = delete;
    Qwest& operator=(const Qwest&) = delete;

    // Plays the start dialog, hands every step the mission, starts the countdown, logs the
    // start and starts the first step.
    void Init();
    // Finishes the current step and starts `task`; without one the mission is complete: the end
    // dialog, the log line, the countdown's end, the reward and the completion panel, after
    // which the manager retires it.
    void MoveToTask(BaseTask* task);
    BaseTask* GetCurrentTask() const { return currentTask; }
    engine::SceneObject* GetQwestTarget() const { return currentTask ? currentTask->TaskTarget() : nullptr; }
    // Title + ": " + the current step's status.
    std::string GetQwestStatus() const;
    bool IsTimeQwest() const { return TimerValue > 0.f; }
    // Whether the last step has finished (the reward is paid).
    bool Completed() const { return completed; }
    void StartSelectedDialog(const std::string& dialog) const { BaseTask::StartDialog(dialog); }

    // Steps that move on as they start can chain; a chain this deep is a loop of steps.
    static constexpr int MaxNestedMoves = 64;

private:
    bool completed = false;
    int nestedMoves = 0;
};

}  // namespace game
