#pragma once
// A mission: a chain of task steps, of which the current one hears the bus's events.

#include <memory>
#include <string>
#include <vector>

#include "game/missions/BaseTask.h"

namespace game {

class Qwest {
public:
    // Identity of the mission.
    std::string Name;
    std::string QwestTitle;
    // The steps in authoring order; the first is the starting step.
    std::vector<std::unique_ptr<BaseTask>> TasksList;
    // The step that receives events.
    BaseTask* currentTask = nullptr;

    Qwest() = default;
    explicit Qwest(std::vector<std::unique_ptr<BaseTask>> tasks) : TasksList(std::move(tasks)) {
        if (!TasksList.empty()) currentTask = TasksList.front().get();
    }

    // Makes the given step the current one.
    void MoveToTask(BaseTask* task) { currentTask = task; }
};

}  // namespace game
