#pragma once
// Scene-wide switches of the game interface that panels raise without knowing who listens.

#include <cstdint>
#include <functional>

#include "engine/platform/PreferenceStore.h"

namespace game {

class GamePrefs {
public:
    // Shows (true) or hides the map: hidden while the weapon wheel or an offer panel is open.
    // Nothing happens while no handler is set.
    static inline std::function<void(bool)> HandleMap;

    static void RaiseHandleMap(bool show) {
        if (HandleMap) HandleMap(show);
    }

    // The cheat-code list was unlocked by a watched video (stored under "CheatAd", 0 by default).
    static constexpr const char* MobileCheatUnlockKey = "CheatAd";
    static int32_t MobileCheatUnlock() { return engine::Preferences().GetInt(MobileCheatUnlockKey, 0); }
    static void SetMobileCheatUnlock(int32_t value) { engine::Preferences().SetInt(MobileCheatUnlockKey, value); }
};

}  // namespace game
