#pragma once
// The quiet controller of a humanoid NPC (the Simple kind): the NPC turns towards its move
// point and walks there, and stands once it is within the stopping distance or its obstacle
// sensor sees something in the way. The walk is the animator's bool "Walk"; the walk clip's
// root motion carries the body, and a walk clip without root motion gets the controller's own
// walking speed. A hit makes the NPC switch to its combat controller against whoever hit it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/DummyNPCSensor.h"

namespace game {

class BaseStatusNPC;
class HitEntity;

class SimpleHumanoidController : public BaseControllerNPC {
public:
    // --- editor-set
    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1.f;
    float RotateSpeed = 1.f;
    engine::Ref<DummyNPCSensor> ObstacleSensor;
    // Metres a second when the walk clip carries no root motion.
    float WalkSpeed = 1.4f;
    // A walker on a body steps up kerbs and steps this high, found on these layers.
    float StepHeight = 0.35f;
    uint32_t GroundLayerMask = (1u << 8) | (1u << 10) | (1u << 12);  // Terrain, static objects

    // --- run-time state
    glm::vec3 MovePoint{0.f};
    bool isMoving = false;

    bool IsMoving() const { return isMoving; }

    // The NPC stands where it is, and turns on whoever hits it.
    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    void SetMovePoint(const glm::vec3& point) { MovePoint = point; }
    void MoveToPoint(const glm::vec3& point);
    void StayOnPosition();

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseControllerNPC::DescribeFields(v);
        v.Field("DebugLog_SimpleHumanoidController", &SimpleHumanoidController::DebugLog_SimpleHumanoidController);
        v.Field("StoppingDistance", &SimpleHumanoidController::StoppingDistance);
        v.Field("RotateSpeed", &SimpleHumanoidController::RotateSpeed);
        v.Field("ObstacleSensor", &SimpleHumanoidController::ObstacleSensor);
        v.Field("WalkSpeed", &SimpleHumanoidController::WalkSpeed);
        v.Field("StepHeight", &SimpleHumanoidController::StepHeight);
        v.Field("GroundLayerMask", &SimpleHumanoidController::GroundLayerMask);
    }

protected:
    // Turns the NPC's forward towards the point at a steady angular rate.
    void LerpLookToPoint(const glm::vec3& point);
    void BecomeSmartOnHit(HitEntity* disturber);

private:
    // The walk at WalkSpeed (and the stop) when the playing clip carries no root motion.
    void MoveWithoutRootMotion();
    // A walking body at a kerb or a step no higher than StepHeight is set on top of it: the
    // capsule alone would only push against its edge.
    void StepUp();

    engine::Ref<BaseStatusNPC> subscribedStatus;
};

}  // namespace game
