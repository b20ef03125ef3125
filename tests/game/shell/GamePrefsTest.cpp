// The shell's small preferences: their keys and defaults, and every setter reaching the
// store's file at once.

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "game/progress/ProgressTest.h"
#include "game/shell/GamePrefs.h"

namespace {

using game::GamePrefs;

class GamePrefsTest : public progress_test::ProgressTest {};

TEST_F(GamePrefsTest, EverySetterIsInTheStoresFileAtOnceUnderItsKey) {
    struct Case {
        const char* key;
        int32_t defaultValue;
        int32_t (*get)();
        void (*set)(int32_t);
    };
    // avatarCounter is the one that starts at 1; the others start at 0.
    const Case cases[] = {
        {"PlayerAvatar", 0, GamePrefs::PlayerAvatar, GamePrefs::SetPlayerAvatar},
        {"AvatarReward", 0, GamePrefs::UnlockAvatar, GamePrefs::SetUnlockAvatar},
        {"avatarCounter", 1, GamePrefs::AvatarCounter, GamePrefs::SetAvatarCounter},
        {"outfitLock", 0, GamePrefs::OutfitUnlocked, GamePrefs::SetOutfitUnlocked},
        {"CheatAd", 0, GamePrefs::MobileCheatUnlock, GamePrefs::SetMobileCheatUnlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.defaultValue);
        // The value 4 differs from both defaults and from the fallback -1 used below, so a setter
        // that stored nothing, or used another key, cannot pass.
        c.set(4);
    }
    GamePrefs::SetAvatar(5, 1);
    Restart();  // nothing flushed by hand
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::Preferences().GetInt(c.key, -1), 4);
        EXPECT_EQ(c.get(), 4);
    }
    // Avatars are stored one key each, the number after "Avatar_". Setting 5 must leave 4 at its
    // default of 0.
    EXPECT_EQ(engine::Preferences().GetInt("Avatar_5", -1), 1);
    EXPECT_EQ(GamePrefs::GetAvatar(5), 1);
    EXPECT_EQ(GamePrefs::GetAvatar(4), 0);
}

}  // namespace
