/*
 * Checks when the game asks for the notification permission, using the local operating system and
 * a start count kept in the preferences. Each case sets the system level, the stored count and the
 * grant, then starts the component once. The test then compares the requests made, the flag that
 * holds back the app-open ad and the count left behind. Preferences and ad flags outlive a test's
 * world, so they are reset both before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalOperatingSystem.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdConstants.h"
#include "game/services/Kelm_NotificationPermission.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class NotificationPermissionTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Preferences().DeleteAll();
        AdConstants::ResetSwitches();
        AdConstants::ForgetAdInFlight();
    }
    void TearDown() override {
        WorldTest::TearDown();
        AdConstants::ForgetAdInFlight();
        engine::Preferences().DeleteAll();
    }
    engine::LocalOperatingSystem& System() { return *engine::OutsideServices::Of(*world).LocalSystem(); }
    // One start of the component.
    void Start() {
        world->CreateObject("Permission").AddComponent<Kelm_NotificationPermission>();
        Frames(1);
    }
};

TEST_F(NotificationPermissionTest, FromLevel33TheDialogComesAtTheFirstAndEveryFifthStartUnlessGranted) {
    struct Case {
        int level;
        int storedCount;
        bool granted;
        bool asks;
        int countAfter;
    };
    // The count stored before the start decides: 0, 5 and 10 ask, while 1, 4 and 7 do not. From
    // level 33 a start is counted even when the permission is already granted; at 32 or 0 the
    // count stays as it was.
    for (const Case c : {Case{33, 0, false, true, 1}, Case{34, 1, false, false, 2}, Case{33, 4, false, false, 5},
                         Case{33, 5, false, true, 6}, Case{33, 10, false, true, 11}, Case{33, 7, false, false, 8},
                         Case{33, 0, true, false, 1}, Case{33, 5, true, false, 6}, Case{32, 0, false, false, 0},
                         Case{32, 5, false, false, 5}, Case{0, 0, false, false, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", count " + std::to_string(c.storedCount) + (c.granted ? ", granted" : ""));
        engine::Preferences().DeleteAll();
        // An asking case leaves this flag true, which would spoil the next case that expects no
        // dialog.
        AdConstants::IsAdWasShowing = false;
        // A count of 0 is left unwritten, so those cases begin without the key, as on a first
        // start.
        if (c.storedCount) engine::Preferences().SetInt(Kelm_NotificationPermission::CountKey, c.storedCount);
        System().level = c.level;
        System().granted.clear();
        if (c.granted) System().granted.insert(Kelm_NotificationPermission::PostNotifications);
        // The request counter runs on through all cases, so only the difference belongs to this
        // start.
        const int before = System().PermissionRequests();
        Start();
        EXPECT_EQ(System().PermissionRequests() - before, c.asks ? 1 : 0);
        EXPECT_EQ(AdConstants::IsAdWasShowing, c.asks) << "the dialog's return skips the app-open ad";
        EXPECT_EQ(engine::Preferences().GetInt(Kelm_NotificationPermission::CountKey, 0), c.countAfter);
        // Below level 33 the key must not be created; it is there only if the case stored it
        // beforehand.
        EXPECT_EQ(engine::Preferences().HasKey(Kelm_NotificationPermission::CountKey), c.level >= 33 || c.storedCount != 0);
        if (c.asks) {
            EXPECT_EQ(System().LastRequested(), std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
        }
    }
}

}  // namespace
