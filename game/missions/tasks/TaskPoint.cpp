/*
 * Links a mission step with a pooled point through two references: the step's holder keeps the
 * object, and the point's Task names the step. Place sets both, Held requires both to agree, and
 * Return clears both. A hook run before the pool takes the object back clears Task, so a reused
 * point is not mistaken for the old step's.
 */
#include "game/missions/tasks/TaskPoint.h"

#include <glm/gtc/quaternion.hpp>

#include "game/missions/GameEventManager.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/runtime/PoolManager.h"

namespace game {

namespace {

template <class Point>
void Unlink(engine::SceneObject& object) {
    if (auto* point = object.GetComponent<Point>()) point->Task = nullptr;
}

}  // namespace

template <class Point>
Point* TaskPoint<Point>::Place(engine::SceneObject* prefab, BaseTask* task, const glm::vec3& at, const glm::vec3& scale) {
    // Gives back a point this step still holds, so placing twice does not leave the first one
    // behind.
    Return(task);
    GameEventManager* events = GameEventManager::InstanceOrNull();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!events || !pool || !prefab) return nullptr;
    // Held as a reference and tested again after GetFromPool, in case the manager goes away during
    // that call.
    const engine::Ref<GameEventManager> manager(events);
    engine::SceneObject* placed = pool->GetFromPool(prefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* point = placed ? placed->GetComponent<Point>() : nullptr;
    if (!point || !manager) return nullptr;
    pool->AddBeforeReturnEvent(placed, PoolEventProcessor::PoolEvent(&Unlink<Point>));
    point->Task = task;
    point->manager = manager;
    // Parented before position and scale are set, since the local scale is relative to the parent.
    placed->GetTransform().SetParent(&manager->GetTransform(), true);
    placed->GetTransform().SetPosition(at);
    placed->GetTransform().SetLocalScale(scale);
    object.Reset(placed);
    return point;
}

template <class Point>
Point* TaskPoint<Point>::Held(const BaseTask* task) const {
    engine::SceneObject* placed = object.Get();
    auto* point = placed && placed->ActiveSelf() ? placed->GetComponent<Point>() : nullptr;
    return point && point->Task == task ? point : nullptr;
}

template <class Point>
void TaskPoint<Point>::Return(const BaseTask* task) {
    Point* point = Held(task);
    // Emptied even when the point no longer belongs to the task, so a stale reference is not kept.
    object.Reset();
    if (!point) return;
    point->Task = nullptr;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // Without a pool to take it, the point is switched off, which also makes Held reject it.
    if (!pool || !pool->ReturnToPool(&point->Owner())) point->Owner().SetActive(false);
}

// The member bodies are visible only in this source file, so another point type needs its own line
// here or its users will not link.
template class TaskPoint<QwestPoint>;
template class TaskPoint<QwestVehiclePoint>;

}  // namespace game
