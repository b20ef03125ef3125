#pragma once
// The shell's small preferences (the avatars owned and chosen, the outfit and cheat unlocks)
// and the scene-wide switch of the map that panels raise without knowing who listens. Every
// setter writes the preference store and flushes it at once.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace game {

class GamePrefs {
public:
    // Shows (true) or hides the map: hidden while a full-screen panel or the phone covers the
    // game view. Nothing happens while no handler is set.
    static inline std::function<void(bool)> HandleMap;

    static void RaiseHandleMap(bool show) {
        if (HandleMap) HandleMap(show);
    }

    static constexpr const char* AvatarKey = "Avatar";
    static constexpr const char* PlayerAvatarKey = "PlayerAvatar";
    static constexpr const char* UnlockAvatarKey = "AvatarReward";
    static constexpr const char* AvatarCounterKey = "avatarCounter";
    static constexpr const char* OutfitUnlockedKey = "outfitLock";
    static constexpr const char* MobileCheatUnlockKey = "CheatAd";
    // The value of UnlockAvatar once every avatar is unlocked.
    static constexpr int32_t AllAvatarsUnlocked = 2;

    // "Avatar_<index>": 1 when that avatar is unlocked.
    static std::string AvatarSaveKey(int32_t index) { return std::string(AvatarKey) + "_" + std::to_string(index); }
    static int32_t GetAvatar(int32_t index) { return engine::Preferences().GetInt(AvatarSaveKey(index), 0); }
    static void SetAvatar(int32_t index, int32_t value) { Set(AvatarSaveKey(index), value); }

    // The chosen avatar.
    static int32_t PlayerAvatar() { return engine::Preferences().GetInt(PlayerAvatarKey, 0); }
    static void SetPlayerAvatar(int32_t value) { Set(PlayerAvatarKey, value); }
    // Ads watched toward unlocking every avatar; AllAvatarsUnlocked once they are.
    static int32_t UnlockAvatar() { return engine::Preferences().GetInt(UnlockAvatarKey, 0); }
    static void SetUnlockAvatar(int32_t value) { Set(UnlockAvatarKey, value); }
    // Avatars owned, the first one counted.
    static int32_t AvatarCounter() { return engine::Preferences().GetInt(AvatarCounterKey, 1); }
    static void SetAvatarCounter(int32_t value) { Set(AvatarCounterKey, value); }
    static int32_t OutfitUnlocked() { return engine::Preferences().GetInt(OutfitUnlockedKey, 0); }
    static void SetOutfitUnlocked(int32_t value) { Set(OutfitUnlockedKey, value); }
    // The cheat-code list was unlocked by a watched video.
    static int32_t MobileCheatUnlock() { return engine::Preferences().GetInt(MobileCheatUnlockKey, 0); }
    static void SetMobileCheatUnlock(int32_t value) { Set(MobileCheatUnlockKey, value); }

private:
    static void Set(std::string_view key, int32_t value) {
        engine::Preferences().SetInt(key, value);
        engine::Preferences().Flush();
    }
};

}  // namespace game
