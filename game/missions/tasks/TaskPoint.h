#pragma once
// A target point a mission step has taken from the pool. The point remembers the step it
// reports to; a point given back to the pool (by itself, by the step or by anyone) forgets the
// step, so the step holds it only while the point still names it.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

class BaseTask;

template <class Point>
class TaskPoint {
public:
    // Takes a point from the pool for `task` and places it under the mission manager at `at`,
    // scaled by `scale`; null when the scene has no manager, pool or template.
    Point* Place(engine::SceneObject* prefab, BaseTask* task, const glm::vec3& at, const glm::vec3& scale);
    // The point while it still reports to `task`.
    Point* Held(const BaseTask* task) const;
    // Gives the point back to the pool when `task` still holds it.
    void Return(const BaseTask* task);
    // Lets go of the point without giving it back (it went back by itself).
    void Forget() { object.Reset(); }

private:
    engine::Ref<engine::SceneObject> object;
};

}  // namespace game
