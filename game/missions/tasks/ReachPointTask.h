#pragma once
// A step that waits for the hero to walk into a point: an on-foot target point is placed there
// when the step starts, and reaching it moves the mission on.

#include <glm/vec3.hpp>

#include "game/missions/BaseTask.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/missions/tasks/TaskPoint.h"

namespace game {

class ReachPointTask : public BaseTask {
public:
    glm::vec3 PointPosition{0.f};
    // The point is scaled to this + 1.
    float AdditionalPointRadius = 0.f;

    void TaskStart() override;
    void PointReachedEvent(const glm::vec3& position, BaseTask* task) override;
    void Finished() override;
    void Cancel() override;
    engine::SceneObject* TaskTarget() const override;
    const char* KindName() const override { return "ReachPointTask"; }

private:
    TaskPoint<QwestPoint> point;
};

}  // namespace game
