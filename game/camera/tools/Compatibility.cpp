/*
 * Forwards most object operations to Debug and cursor operations to the engine, keeping no state
 * of its own.
 */
#include "game/camera/tools/Compatibility.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/camera/tools/Debug.h"

namespace game::Compatibility {

void SetVisible(engine::SceneObject* obj, bool status, bool includeInactive) {
    if (!obj) return;
    // Covers every renderer type, whereas Debug::SetVisible switches only mesh and skinned mesh
    // renderers. That is why this call is not forwarded.
    for (auto* r : obj->GetComponentsInChildren<engine::Renderer>(includeInactive)) r->SetEnabled(status);
}

bool IsActive(const engine::SceneObject* obj) { return Debug::IsActive(obj); }
void SetActive(engine::SceneObject* obj, bool status) { Debug::SetActive(obj, status); }
void SetActiveRecursively(engine::SceneObject* obj, bool status) { Debug::SetActiveRecursively(obj, status); }
void EnableCollider(engine::SceneObject* obj, bool status) { Debug::EnableCollider(obj, status); }
void Destroy(engine::Object* obj, bool allowDestroyingAssets) { Debug::Destroy(obj, allowDestroyingAssets); }

void SetCursorVisible(bool visible) { engine::Cursor::SetVisible(visible); }

void LockCursor(bool lock) {
    // Unlocking leaves the cursor free rather than confined to the window, and its visibility is
    // not touched.
    engine::Cursor::SetLockState(lock ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

bool IsCursorLocked() { return engine::Cursor::LockState() == engine::CursorLockMode::Locked; }

}  // namespace game::Compatibility
