#pragma once
// The stuck test shared by wandering animals and the agent watchdog: once a check interval
// has passed, a walker that has not left a small circle round where it last stood counts that
// interval as stuck time; one that did leave it starts over from its new place.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

inline constexpr const char* AgentStuckLine = "Agent was stuck and has been moved to a new position.";

// `W` carries `checkTimer`, `checkInterval`, `positionThreshold`, `lastPosition`,
// `timeSinceLastMove` and `stuckDuration`. Advances by a frame; true when the walker has now
// stood still for `stuckDuration` (its stuck time then starts over; `lastPosition` is left to
// the caller).
template <class W>
bool StuckCheck(W& w, float dt, const glm::vec3& at) {
    w.checkTimer += dt;
    if (w.checkTimer < w.checkInterval) return false;
    w.checkTimer = 0.f;
    if (glm::distance(at, w.lastPosition) >= w.positionThreshold) {
        w.timeSinceLastMove = 0.f;
        w.lastPosition = at;
        return false;
    }
    w.timeSinceLastMove += w.checkInterval;
    if (w.timeSinceLastMove < w.stuckDuration) return false;
    w.timeSinceLastMove = 0.f;
    return true;
}

}  // namespace game
