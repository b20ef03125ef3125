#pragma once
// Thin wrappers over scene objects and the desktop cursor, kept for tools. Every operation
// on an object does nothing for a missing object.

#include "engine/core/SceneObject.h"

namespace game {
namespace Compatibility {

// Switches every renderer below obj.
void SetVisible(engine::SceneObject* obj, bool status, bool includeInactive = false);
bool IsActive(const engine::SceneObject* obj);
void SetActive(engine::SceneObject* obj, bool status);
// The object and all its descendants.
void SetActiveRecursively(engine::SceneObject* obj, bool status);
// Switches every collider below obj.
void EnableCollider(engine::SceneObject* obj, bool status);
// Deferred to the end of the frame, as every destruction in play.
void Destroy(engine::Object* obj, bool allowDestroyingAssets = false);
void SetCursorVisible(bool visible);
void LockCursor(bool lock);
bool IsCursorLocked();

}  // namespace Compatibility
}  // namespace game
