/*
 * Reads and writes a level's record through BaseProfile as two separate values, with both
 * directions building their keys in LevelKey so that they agree.
 */
#include "game/shell/levels/LevelsProfile.h"

#include "game/runtime/BaseProfile.h"

namespace game {

namespace {

// Level 3 with StarsCountKey gives "LevelInfo_3_LevelInfo.StarsCount". Saved results are found by
// this exact text, so changing any part of it leaves earlier ones unread.
std::string LevelKey(int32_t level, const char* value) {
    return std::string(LevelsProfile::LevelInfoKey) + std::to_string(level) + "_" + value;
}

}  // namespace

std::string LevelsProfile::AvailableKey(int32_t level) { return LevelKey(level, IsAvailableKey); }
std::string LevelsProfile::StarsKey(int32_t level) { return LevelKey(level, StarsCountKey); }

LevelInfo LevelsProfile::GetLevelInfo(int32_t level) {
    LevelInfo info;
    info.isAvailable = BaseProfile::ResolveValue<bool>(AvailableKey(level), false);
    info.starsCount = BaseProfile::ResolveValue<int32_t>(StarsKey(level), 0);
    return info;
}

void LevelsProfile::SetLevelInfo(int32_t level, const LevelInfo& info) {
    BaseProfile::StoreValue<bool>(info.isAvailable, AvailableKey(level));
    BaseProfile::StoreValue<int32_t>(info.starsCount, StarsKey(level));
}

}  // namespace game
