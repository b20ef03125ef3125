/*
 * Applies the LockCursor flag to the desktop cursor every frame, then lets the two keys change it.
 * Lock and Unlock update the flag along with the cursor, because OnFrame would otherwise reverse
 * them on the next frame.
 */
#include "game/camera/tools/CursorLocking.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"

namespace game {

using engine::Cursor::LockState;
using engine::CursorLockMode;

bool CursorLocking::IsLocked = false;
engine::Ref<CursorLocking> CursorLocking::instance;

void CursorLocking::Lock() {
    engine::Cursor::SetLockState(CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
    if (CursorLocking* i = Instance()) i->LockCursor = true;
}

void CursorLocking::Unlock() {
    engine::Cursor::SetLockState(CursorLockMode::Confined);
    engine::Cursor::SetVisible(true);
    if (CursorLocking* i = Instance()) i->LockCursor = false;
}

void CursorLocking::OnFrame() {
    if (LockCursor) {
        engine::Cursor::SetLockState(CursorLockMode::Locked);
    } else if (LockState() == CursorLockMode::Locked) {
        // Only a real lock is released here, so the confinement set by Unlock survives later
        // frames.
        engine::Cursor::SetLockState(CursorLockMode::None);
    }
    IsLocked = LockState() == CursorLockMode::Locked;
    if (engine::Input::GetKeyDown(LockKey)) Lock();
    // Checked after the lock key, so unlocking wins when both go down in one frame.
    if (engine::Input::GetKeyDown(UnlockKey)) Unlock();
    IsLocked = LockState() == CursorLockMode::Locked;
    if (!IsLocked) engine::Cursor::SetVisible(true);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CursorLocking, "CursorLocking");
