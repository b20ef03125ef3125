/*
 * Drives the cursor lock through simulated keys and through its public flag, then checks that the
 * component, the static IsLocked and the engine's cursor agree. Changes show only after a frame
 * has run, so each test advances frames before checking.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/camera/tools/CursorLocking.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class CursorLockingTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        locking = world->CreateObject("Cursor").AddComponent<CursorLocking>();
    }
    // The frame between press and release lets the component see the key down; the frame after it
    // lets the release register before another tap.
    void Tap(KeyCode key) {
        InputSystem::Of(*world).PressKey(key);
        Frames(1);
        InputSystem::Of(*world).ReleaseKey(key);
        Frames(1);
    }
    CursorLocking* locking = nullptr;
};

TEST_F(CursorLockingTest, KeysLockAndUnlock) {
    EXPECT_EQ(CursorLocking::Instance(), locking);
    Tap(locking->LockKey);
    EXPECT_TRUE(CursorLocking::IsLocked);
    EXPECT_TRUE(locking->LockCursor);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::Visible());

    Tap(locking->UnlockKey);
    EXPECT_FALSE(CursorLocking::IsLocked);
    EXPECT_FALSE(locking->LockCursor);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::Visible());
}

TEST_F(CursorLockingTest, TheFlagHoldsTheLockEachFrame) {
    locking->LockCursor = true;
    Frames(1);
    EXPECT_TRUE(CursorLocking::IsLocked);
    locking->LockCursor = false;
    Frames(1);
    EXPECT_FALSE(CursorLocking::IsLocked);
    // Clearing the flag leaves the cursor in state None, whereas the unlock key leaves it
    // Confined.
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::Visible());
}

}  // namespace
