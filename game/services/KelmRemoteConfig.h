#pragma once
// The values that can be changed without a new build: switches that gate each interstitial,
// ad timings and the hero's maximum health. Each keeps its built-in default until a remote
// fetch replaces it; the key of each is the field's name.
//
// After a fetch, FetchRemoteVariables reads every key in the table's order, each on its own: a
// missing or unreadable value keeps the field as it was, and the others are still read.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class KelmRemoteConfig {
public:
    static inline bool Use_AppOpen_Ad = true;
    // Seconds between rating popups; 0 or less switches them off.
    static inline int32_t Rate_us_popup = 60;
    // Seconds after a full-screen ad in which the next is refused.
    static inline int32_t adDelayTime_sdk = 10;
    static inline int32_t gameplay_timer_ad = 60;
    static inline std::vector<std::string> deviceIds;
    // The hero's maximum health, and the health the health rewards give.
    static inline int32_t player_max_health = 400;
    static inline bool Inter_Privacy_Ok = false;
    static inline bool Inter_Avatar = false;
    static inline bool Inter_User_profile = false;
    static inline bool Inter_ply_btn = false;
    static inline bool Inter_Char_Customization = false;
    static inline bool Inter_setting = false;
    static inline bool Inter_Pause = false;
    static inline bool Inter_mobile_spwn = false;
    static inline bool Inter_mobile_leave = false;
    static inline bool Inter_weapons_Leave = false;
    static inline bool Inter_Cheatcode = false;
    static inline bool Inter_Map_Close = false;
    static inline bool Inter_Fuel_refilling = false;
    static inline bool Inter_Env_weapon = false;
    static inline bool Inter_Env_health = false;
    static inline bool Inter_revive = false;
    static inline bool Inter_Stamina_Panel = false;
    static inline bool Inter_Home_Vehicles = false;

    // Reads every key through KelmAnalysisManager::FetchValue, the current value as default,
    // then SetLogStatus.
    static void FetchRemoteVariables();
    // Opens the device log to every line when this device's identifier is one of `deviceIds`,
    // else narrows it to warnings and errors.
    static void SetLogStatus();
    // Every value back to its built-in default.
    static void ResetToDefaults();
};

}  // namespace game
