#pragma once
// The levels' results in the save store, two keys per level n (counted from 1):
// "LevelInfo_<n>_LevelInfo.isAvaiable" (bool) and "LevelInfo_<n>_LevelInfo.StarsCount" (int).

#include <cstdint>
#include <string>

#include "game/shell/levels/LevelInfo.h"

namespace game {

class LevelsProfile {
public:
    static constexpr const char* LevelInfoKey = "LevelInfo_";
    static constexpr const char* IsAvailableKey = "LevelInfo.isAvaiable";
    static constexpr const char* StarsCountKey = "LevelInfo.StarsCount";

    // Both values of level n; a missing or unreadable one is stored as its default (closed,
    // 0 stars) and read so.
    static LevelInfo GetLevelInfo(int32_t level);
    static void SetLevelInfo(int32_t level, const LevelInfo& info);

    static std::string AvailableKey(int32_t level);
    static std::string StarsKey(int32_t level);
};

}  // namespace game
