#pragma once
// A step that moves the hero to a place (he is moved as soon as he is out of any vehicle and
// on his feet) and goes on at once. A hero who cannot be moved fails the mission, with a log
// line, so that it can be started again.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/missions/BaseTask.h"

namespace game {

class TeleportPlayerToPositionTask : public BaseTask {
public:
    glm::vec3 targetPosition{0.f};
    glm::quat targetRotarion{1.f, 0.f, 0.f, 0.f};

    void TaskStart() override;
    const char* KindName() const override { return "TeleportPlayerToPositionTask"; }
};

}  // namespace game
