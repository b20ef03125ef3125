/*
 * Passes the watched agent's position to StuckCheck each frame and warps the agent to
 * `newPosition` when it reports true. The timers and `lastPosition` live here, but StuckCheck
 * advances them.
 */
#include "game/population/animals/NavMeshAgentMonitor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/population/animals/StuckWatch.h"

ENGINE_REGISTER_COMPONENT(game::NavMeshAgentMonitor, "NavMeshAgentMonitor");

namespace game {

void NavMeshAgentMonitor::OnStart() {
    // An agent set in the editor wins over the one on this object.
    if (!agent.Get()) agent.Reset(GetComponent<engine::NavMeshAgent>());
    engine::NavMeshAgent* a = agent.Get();
    if (!a) engine::Log::Error("Agent monitor " + Owner().Name() + " has no navigation agent to watch");
    // Measured from the agent, which may sit on another object than this monitor.
    lastPosition = a ? a->GetTransform().Position() : glm::vec3(0.f);
    timeSinceLastMove = 0.f;
    checkTimer = 0.f;
}

void NavMeshAgentMonitor::OnFrame() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    // The warp is not taken for the agent's new place: the next check sees it moved.
    if (StuckCheck(*this, engine::Time::DeltaTime(), a->GetTransform().Position())) {
        a->Warp(newPosition);
        engine::Log::Info(AgentStuckLine);
    }
}

}  // namespace game
