/*
 * Ties an obstacle to its world's navigation system: enabling adds it, changed settings queue it
 * again, and disabling or destruction removes it along with its hole.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    if (system_) system_->Remove(*this);
}

void NavMeshObstacle::OnEnable() {
    system_ = Owner().GetWorld().GetSystem<NavigationSystem>();
    if (!system_) return;
    lastSeen_ = GetTransform().TransformPoint(center_);
    // Standing where it was put counts as standing still from the start.
    movedAt_ = -std::numeric_limits<double>::infinity();
    system_->Add(*this);
}

// The slot is negative outside the system's list, so settings changed while disabled queue
// nothing.
void NavMeshObstacle::Touch() {
    if (system_ && systemSlot_ >= 0) system_->Queue(*this);
}

void NavMeshObstacle::OnDisable() {
    if (system_) system_->Remove(*this);
}

}  // namespace engine
