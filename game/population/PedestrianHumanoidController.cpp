#include "game/population/PedestrianHumanoidController.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/population/BaseNPC.h"
#include "game/population/traffic/RoadPoint.h"
#include "game/population/traffic/TrafficManager.h"

ENGINE_REGISTER_COMPONENT(game::PedestrianHumanoidController, "PedestrianHumanoidController");

namespace game {

void PedestrianHumanoidController::OnCreate() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void PedestrianHumanoidController::Init(BaseNPC* controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    if (!controlledNPC) return;
    if (currentFromPoint) {
        // A path given before the Init: the simple Init made the NPC stand, so aim again.
        RecalcMovePoint();
        return;
    }
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    if (!traffic) return;
    currentFromPoint = traffic->FindClosestPedestrianPoint(controlledNPC->GetTransform().Position());
    if (!currentFromPoint) return;
    engine::RandomGenerator& random = traffic->WalkersRandom();
    currentLine = random.Range(0, currentFromPoint->LineCount) + 1;
    currentToPoint = TrafficManager::BestDestinationPoint(*currentFromPoint, random);
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = currentToPoint = nullptr;
    stayingTime = 0.f;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(RoadPoint* from, RoadPoint* to, int32_t line) {
    currentFromPoint = from;
    currentToPoint = to;
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::RecalcMovePoint() {
    stayingTime = 0.f;
    const TrafficManager* traffic = TrafficManager::InstanceOrNull();
    // A point without a neighbour to head for leaves the walker standing where it is.
    if (!traffic || !currentFromPoint || !currentToPoint) return;
    glm::vec3 start, end;
    traffic->CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start, end);
    MovePoint = end;
}

void PedestrianHumanoidController::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!isInited || !currentFromPoint) return;
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    const bool canMove = !sensor || sensor->CanMove();
    // The reach is measured now: the walking flag of the frames may not have been set yet, as
    // on the first tick right after the walk began.
    const BaseNPC* npc = CurrentControlledNpc.Get();
    const bool reached = npc && glm::distance(npc->GetTransform().Position(), MovePoint) <= StoppingDistance;
    if (reached && canMove && traffic && currentToPoint) {
        // The line's end is reached: on to a neighbour of it.
        traffic->GetNextRoute(currentFromPoint, currentToPoint, currentLine, traffic->WalkersRandom());
        RecalcMovePoint();
    }
    if (stayingTime > StayTimeout) {
        // Blocked the whole time: back the way it came.
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    stayingTime = isMoving ? 0.f : stayingTime + slowUpdateProc->DeltaTime();
}

}  // namespace game
