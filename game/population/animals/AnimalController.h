#pragma once
// An animal roaming the city's parks on the navigation mesh: it keeps walking to random
// points nearby, picks a new one each time it has come `changeDistance` from where it last
// chose or has no way to go, and one more when it has stood still for `stuckDuration`. An
// animal that can be killed also carries a vehicle health, whose death is counted by the hub
// as an animal kill when it finds this controller among its parents.
//
// Without a navigation agent on its object the animal is logged once and stands. Each animal
// draws its wander points from a sequence of its own (seeded from the object), so the city's
// animals leave the game's shared chances (traffic, people) as they would be without them.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Random.h"

namespace game {

class AnimalController : public engine::Component {
public:
    // --- fields, in declaration order
    // New targets lie within this distance.
    float moveRadius = 10.f;
    // Walked this far from `lastPosition`, the animal heads somewhere else.
    float changeDistance = 5.f;
    float stuckDuration = 5.f;
    float checkInterval = 1.f;
    // Moving less than this between two checks counts as standing still.
    float positionThreshold = 0.1f;
    float distanceTraveled = 0.f;
    engine::Ref<engine::NavMeshAgent> agent;
    glm::vec3 lastPosition{0.f};
    float timeSinceLastMove = 0.f;
    float checkTimer = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("moveRadius", &AnimalController::moveRadius);
        v.Field("changeDistance", &AnimalController::changeDistance);
        v.Field("stuckDuration", &AnimalController::stuckDuration);
        v.Field("checkInterval", &AnimalController::checkInterval);
        v.Field("positionThreshold", &AnimalController::positionThreshold);
    }

    // Sends the agent to a random mesh point within `moveRadius`; nothing when none is found.
    void ChangeTargetPosition();

    void OnStart() override;
    void OnFrame() override;

private:
    glm::vec3 Position() const;

    engine::RandomGenerator wander{1u};
};

}  // namespace game
