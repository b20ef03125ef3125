#include "game/shell/Loadout.h"

#include <charconv>

namespace game {

GAME_SAVE_TYPE(Loadout, "Loadout");

namespace {

constexpr const char* kSkinKeys[] = {
    "HeadID",       "FaceID",         "BodyID",          "ArmsID",         "ForearmsID",         "HandsID",
    "UpperLegsID",  "LowerLegsID",    "FootsID",         "HatID",          "GlassID",            "MaskID",
    "LeftBraceletID", "RightBraceletID", "LeftHuckleID", "RightHuckleID",  "LeftPalmID",         "RightPalmID",
    "LeftToeID",    "RightToeID",     "ExternalBodyID",  "ExternalForearmsID", "ExternalFootsID",
};

}  // namespace

Loadout::Loadout() {
    for (const char* key : kSkinKeys) Skin[key] = 0;
}

std::string Loadout::KeyFromWeaponSlot(int32_t slotIndex) {
    return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex);
}

int32_t Loadout::WeaponSlotFromKey(std::string_view key) {
    if (key.size() <= WeaponsKeyPrefix.size() || key.substr(0, WeaponsKeyPrefix.size()) != WeaponsKeyPrefix) return -1;
    const std::string_view digits = key.substr(WeaponsKeyPrefix.size());
    int32_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return value;
}

}  // namespace game
