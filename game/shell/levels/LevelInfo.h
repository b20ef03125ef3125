#pragma once
// One level's stored result: how many stars the player won in it and whether it is open to
// play. A new record has no stars and is closed.

#include <cstdint>

namespace game {

class LevelInfo {
public:
    int32_t starsCount = 0;
    bool isAvailable = false;

    int32_t StarsCount() const { return starsCount; }
    void SetStarsCount(int32_t value) { starsCount = value; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }
};

}  // namespace game
