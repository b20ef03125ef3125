#pragma once
// A loop counter among a mission's steps: each time the mission comes to it, it counts the
// visit; before the TaskChecksCount-th it plays its dialog and sends the mission back to
// ReturnTask, on that visit it moves the mission on. It is never the current step for long.

#include <cstdint>

#include "game/missions/BaseTask.h"

namespace game {

class CounterTask : public BaseTask {
public:
    int32_t TaskChecksCount = 0;
    // The step the loop goes back to (of the same mission); none: the previous step.
    BaseTask* ReturnTask = nullptr;
    int32_t checkedCount = 0;

    void Init(Qwest* qwest) override;
    void TaskStart() override;
    const char* KindName() const override { return "CounterTask"; }
};

}  // namespace game
