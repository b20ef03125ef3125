#pragma once
// What the shell keeps across scene loads for as long as the game runs: the level being
// played and the panel the menu opens with. Made on first use, which also keeps the device's
// screen from going to sleep while the game runs.

#include <cstdint>

#include "game/runtime/Constants.h"

namespace game {

class MApplication {
public:
    static MApplication& Instance();

    static int32_t CurrentLevel() { return Instance().currentLevel; }
    static void SetCurrentLevel(int32_t level) { Instance().currentLevel = level; }
    static Constants::MenuState MenuState() { return Instance().menuState; }
    static void SetMenuState(Constants::MenuState state) { Instance().menuState = state; }

private:
    MApplication();

    int32_t currentLevel = 1;
    Constants::MenuState menuState = Constants::MenuState::None;
};

}  // namespace game
