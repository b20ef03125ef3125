#pragma once
// Scene-wide switches of the game interface that panels raise without knowing who listens.

#include <functional>

namespace game {

class GamePrefs {
public:
    // Shows (true) or hides the map: hidden while the weapon wheel or an offer panel is open.
    // Nothing happens while no handler is set.
    static inline std::function<void(bool)> HandleMap;

    static void RaiseHandleMap(bool show) {
        if (HandleMap) HandleMap(show);
    }
};

}  // namespace game
