/*
 * Steers an animal by handing its navigation agent random targets. Each frame first tests the
 * distance from `lastPosition` and whether a path exists, then runs StuckCheck; either can choose
 * a new target. Both tests share `lastPosition`, and StuckCheck moves it too.
 */
#include "game/population/animals/AnimalController.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/population/animals/StuckWatch.h"

ENGINE_REGISTER_COMPONENT(game::AnimalController, "AnimalController");

namespace game {

glm::vec3 AnimalController::Position() const { return Owner().GetTransform().Position(); }

void AnimalController::OnStart() {
    const uint64_t id = uint64_t(InstanceId());
    // Folds the 64-bit id to 32 bits and multiplies by an odd number, so different folded ids
    // always give different seeds.
    wander.SetSeed(uint32_t(id ^ (id >> 32)) * 2654435761u + 1u);
    agent.Reset(GetComponent<engine::NavMeshAgent>());
    if (!agent.Get()) engine::Log::Error("Animal " + Owner().Name() + " has no navigation agent; it stands still");
    lastPosition = Position();
    ChangeTargetPosition();
    timeSinceLastMove = 0.f;
    checkTimer = 0.f;
}

void AnimalController::ChangeTargetPosition() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    const glm::vec3 random = Position() + wander.InsideUnitSphere() * moveRadius;
    engine::NavMeshHit hit;
    // When no mesh point is found the agent keeps its present destination.
    if (engine::NavMesh::SamplePosition(random, hit, moveRadius, engine::NavMesh::AllAreas)) a->SetDestination(hit.position);
}

void AnimalController::OnFrame() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    const float dt = engine::Time::DeltaTime();
    distanceTraveled = glm::distance(lastPosition, Position());
    if (distanceTraveled >= changeDistance || !a->HasPath()) {
        ChangeTargetPosition();
        lastPosition = Position();
    }
    // With the default 1 s interval and 5 s duration this fires on the fifth still check in a row.
    // StuckCheck leaves `lastPosition` alone then, so it is set here.
    if (StuckCheck(*this, dt, Position())) {
        ChangeTargetPosition();
        lastPosition = Position();
        engine::Log::Info(AgentStuckLine);
    }
}

}  // namespace game
