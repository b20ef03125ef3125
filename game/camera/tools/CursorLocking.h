#pragma once
// Locks the desktop cursor for the debug camera: held at the window's centre and hidden
// while locked, free and shown otherwise. A key locks, another unlocks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

namespace game {

class CursorLocking : public engine::Component {
public:
    bool LockCursor = false;
    engine::KeyCode LockKey = engine::KeyCode::Mouse0;
    engine::KeyCode UnlockKey = engine::KeyCode::Escape;

    // The last one created.
    static CursorLocking* Instance() { return instance.Live(); }
    static bool IsLocked;

    // Locks and hides the cursor and sets LockCursor on the instance.
    static void Lock();
    // Releases the lock into confinement to the window, shows the cursor and clears
    // LockCursor on the instance.
    static void Unlock();

    void OnCreate() override { instance.Reset(this); }
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("LockCursor", &CursorLocking::LockCursor);
        v.Field("LockKey", &CursorLocking::LockKey);
        v.Field("UnlockKey", &CursorLocking::UnlockKey);
    }

private:
    static engine::Ref<CursorLocking> instance;
};

}  // namespace game
