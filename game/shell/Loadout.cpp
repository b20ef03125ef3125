/*
 * Builds the empty equipment record and translates between slots and the text keys it is stored
 * under. One key list drives both the starting entries of Skin and their order, while the slot map
 * is written out once and its reverse derived from it. Weapon keys are composed and parsed by
 * number instead.
 */
#include "game/shell/Loadout.h"

#include <charconv>
#include <iterator>

namespace game {

GAME_SAVE_TYPE(Loadout, "Loadout");

namespace {

// The position in this list is the sort rank, so moving an entry changes the order in which Skin
// is walked. A new body slot needs a row here and in KeyFromSkinSlot.
constexpr const char* kSkinKeys[] = {
    "HeadID",       "FaceID",         "BodyID",          "ArmsID",         "ForearmsID",         "HandsID",
    "UpperLegsID",  "LowerLegsID",    "FootsID",         "HatID",          "GlassID",            "MaskID",
    "LeftBraceletID", "RightBraceletID", "LeftHuckleID", "RightHuckleID",  "LeftPalmID",         "RightPalmID",
    "LeftToeID",    "RightToeID",     "ExternalBodyID",  "ExternalForearmsID", "ExternalFootsID",
};

size_t SkinKeyIndex(std::string_view key) {
    // An unknown key runs to the end and gets 23, one past the last rank.
    size_t i = 0;
    while (i < std::size(kSkinKeys) && key != kSkinKeys[i]) ++i;
    return i;
}

}  // namespace

bool SkinKeyOrder::operator()(std::string_view a, std::string_view b) const {
    const size_t ia = SkinKeyIndex(a), ib = SkinKeyIndex(b);
    if (ia != ib) return ia < ib;
    // Equal ranks mean the same known key, which must compare as not less, or two unknown keys,
    // which go by name.
    return ia == std::size(kSkinKeys) && a < b;
}

const std::map<SkinSlot, std::string> Loadout::KeyFromSkinSlot = {
    {SkinSlot::Head, "HeadID"},
    {SkinSlot::Face, "FaceID"},
    {SkinSlot::Body, "BodyID"},
    {SkinSlot::Arms, "ArmsID"},
    {SkinSlot::Forearms, "ForearmsID"},
    {SkinSlot::Hands, "HandsID"},
    {SkinSlot::Thighs, "UpperLegsID"},
    {SkinSlot::Shins, "LowerLegsID"},
    {SkinSlot::Foots, "FootsID"},
    {SkinSlot::ExternalBody, "ExternalBodyID"},
    {SkinSlot::ExternalFoots, "ExternalFootsID"},
    {SkinSlot::ExternalForearms, "ExternalForearmsID"},
    {SkinSlot::Hat, "HatID"},
    {SkinSlot::Glass, "GlassID"},
    {SkinSlot::Mask, "MaskID"},
    {SkinSlot::LeftBracelet, "LeftBraceletID"},
    {SkinSlot::RightBracelet, "RightBraceletID"},
    {SkinSlot::LeftHuckle, "LeftHuckleID"},
    {SkinSlot::RightHuckle, "RightHuckleID"},
    {SkinSlot::LeftPalm, "LeftPalmID"},
    {SkinSlot::RightPalm, "RightPalmID"},
    {SkinSlot::LeftToe, "LeftToeID"},
    {SkinSlot::RightToe, "RightToeID"},
};

// Has to stay below KeyFromSkinSlot: statics of one source file are initialised in order of
// definition, and this one reads that map.
const std::map<std::string, SkinSlot, std::less<>> Loadout::SkinSlotFromKey = [] {
    std::map<std::string, SkinSlot, std::less<>> back;
    for (const auto& [slot, key] : KeyFromSkinSlot) back.emplace(key, slot);
    return back;
}();

Loadout::Loadout() {
    for (const char* key : kSkinKeys) Skin[key] = 0;
}

std::vector<int32_t> Loadout::AllValues() const {
    std::vector<int32_t> values;
    values.reserve(Skin.size() + Weapons.size());
    for (const auto& entry : Skin) values.push_back(entry.second);
    // Empty slots are included as 0. Weapons follow text order, so "WeaponSlot10" comes before
    // "WeaponSlot2".
    for (const auto& entry : Weapons) values.push_back(entry.second);
    return values;
}

std::string Loadout::KeyFromWeaponSlot(int32_t slotIndex) {
    return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex);
}

int32_t Loadout::WeaponSlotFromKey(std::string_view key) {
    if (key.size() <= WeaponsKeyPrefix.size() || key.substr(0, WeaponsKeyPrefix.size()) != WeaponsKeyPrefix) return -1;
    const std::string_view digits = key.substr(WeaponsKeyPrefix.size());
    int32_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up the whole rest: "WeaponSlot12" gives 12, while "WeaponSlot3a" and a
    // number too large for int32_t give -1.
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return value;
}

}  // namespace game
