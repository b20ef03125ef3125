/*
 * Places an on-foot point at the start of the step and moves the mission on when that point
 * reports this step. Finished and Cancel give the point back if the step still holds it.
 */
#include "game/missions/tasks/ReachPointTask.h"

#include "game/missions/GameEventManager.h"

namespace game {

void ReachPointTask::TaskStart() {
    BaseTask::TaskStart();
    GameEventManager* events = GameEventManager::InstanceOrNull();
    // A radius of 0 gives a scale of 1, and 3 gives 4.
    QwestPoint* placed = point.Place(events ? events->QwestPointPrefab.Get() : nullptr, this, PointPosition,
                                     glm::vec3(AdditionalPointRadius + 1.f));
    Target.Reset(placed ? &placed->Owner() : nullptr);
}

void ReachPointTask::PointReachedEvent(const glm::vec3& position, BaseTask* task) {
    (void)position;
    // Reports made for other steps are ignored.
    if (task != this) return;
    // The point goes back to the pool by itself.
    point.Forget();
    GoForward();
}

void ReachPointTask::Finished() {
    point.Return(this);
    BaseTask::Finished();
}

void ReachPointTask::Cancel() {
    point.Return(this);
    BaseTask::Cancel();
}

engine::SceneObject* ReachPointTask::TaskTarget() const {
    QwestPoint* held = point.Held(this);
    return held ? &held->Owner() : nullptr;
}

}  // namespace game
