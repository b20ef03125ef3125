#pragma once
// A watchdog for any navigation agent: when the agent has not moved for `stuckDuration`, it
// is put back at `newPosition`, a place chosen where it can walk again.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

class NavMeshAgentMonitor : public engine::Component {
public:
    // --- fields, in declaration order
    // The agent watched; the one on this object when not set.
    engine::Ref<engine::NavMeshAgent> agent;
    float stuckDuration = 5.f;
    float checkInterval = 1.f;
    // Moving less than this between two checks counts as standing still.
    float positionThreshold = 0.1f;
    // Where a stuck agent is put.
    glm::vec3 newPosition{0.f};
    glm::vec3 lastPosition{0.f};
    float timeSinceLastMove = 0.f;
    float checkTimer = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("agent", &NavMeshAgentMonitor::agent);
        v.Field("stuckDuration", &NavMeshAgentMonitor::stuckDuration);
        v.Field("checkInterval", &NavMeshAgentMonitor::checkInterval);
        v.Field("positionThreshold", &NavMeshAgentMonitor::positionThreshold);
        v.Field("newPosition", &NavMeshAgentMonitor::newPosition);
    }

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
