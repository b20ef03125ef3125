#include "game/missions/tasks/CounterTask.h"

namespace game {

void CounterTask::Init(Qwest* qwest) {
    CurrentQwest = qwest;
    checkedCount = 0;
}

void CounterTask::TaskStart() {
    if (++checkedCount >= TaskChecksCount) {
        GoForward();
        return;
    }
    StartDialog(DialogData);
    // Without a step to return to the loop goes back one step; it must never end the mission.
    if (ReturnTask) MoveTo(ReturnTask);
    else GoBack();
}

}  // namespace game
