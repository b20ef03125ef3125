/*
 * Copies the fetched remote values into the static settings, then picks the device log's level
 * from the result. The `FetchValue` overload follows each field's type: switch, 32-bit number or
 * list of texts. The log level comes last because it depends on the device list that the same pass
 * has just read. Resetting touches the values alone and leaves the log level as it stands.
 */
#include "game/services/KelmRemoteConfig.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/services/KelmAnalysisManager.h"

namespace game {

void KelmRemoteConfig::FetchRemoteVariables() {
    using M = KelmAnalysisManager;
    // The default passed in is the current value, not the built-in one: if one fetch sets
    // `player_max_health` to 500 and the next lacks the key, it stays 500 and does not return to
    // 400.
    Use_AppOpen_Ad = M::FetchValue("Use_AppOpen_Ad", Use_AppOpen_Ad);
    Rate_us_popup = M::FetchValue("Rate_us_popup", Rate_us_popup);
    adDelayTime_sdk = M::FetchValue("adDelayTime_sdk", adDelayTime_sdk);
    gameplay_timer_ad = M::FetchValue("gameplay_timer_ad", gameplay_timer_ad);
    deviceIds = M::FetchValue("deviceIds", deviceIds);
    player_max_health = M::FetchValue("player_max_health", player_max_health);
    Inter_Privacy_Ok = M::FetchValue("Inter_Privacy_Ok", Inter_Privacy_Ok);
    Inter_Avatar = M::FetchValue("Inter_Avatar", Inter_Avatar);
    Inter_User_profile = M::FetchValue("Inter_User_profile", Inter_User_profile);
    Inter_ply_btn = M::FetchValue("Inter_ply_btn", Inter_ply_btn);
    Inter_Char_Customization = M::FetchValue("Inter_Char_Customization", Inter_Char_Customization);
    Inter_setting = M::FetchValue("Inter_setting", Inter_setting);
    Inter_Pause = M::FetchValue("Inter_Pause", Inter_Pause);
    Inter_mobile_spwn = M::FetchValue("Inter_mobile_spwn", Inter_mobile_spwn);
    Inter_mobile_leave = M::FetchValue("Inter_mobile_leave", Inter_mobile_leave);
    Inter_weapons_Leave = M::FetchValue("Inter_weapons_Leave", Inter_weapons_Leave);
    Inter_Cheatcode = M::FetchValue("Inter_Cheatcode", Inter_Cheatcode);
    Inter_Map_Close = M::FetchValue("Inter_Map_Close", Inter_Map_Close);
    Inter_Fuel_refilling = M::FetchValue("Inter_Fuel_refilling", Inter_Fuel_refilling);
    Inter_Env_weapon = M::FetchValue("Inter_Env_weapon", Inter_Env_weapon);
    Inter_Env_health = M::FetchValue("Inter_Env_health", Inter_Env_health);
    Inter_revive = M::FetchValue("Inter_revive", Inter_revive);
    Inter_Stamina_Panel = M::FetchValue("Inter_Stamina_Panel", Inter_Stamina_Panel);
    Inter_Home_Vehicles = M::FetchValue("Inter_Home_Vehicles", Inter_Home_Vehicles);
    SetLogStatus();
}

void KelmRemoteConfig::SetLogStatus() {
    const std::string& id = engine::Device().deviceUniqueIdentifier;
    // The identifier must equal an entry exactly; an empty list matches nothing, so the log is
    // then narrowed.
    if (std::find(deviceIds.begin(), deviceIds.end(), id) != deviceIds.end()) {
        engine::Log::SetOutputLevel(engine::LogLevel::Info);
        engine::Log::Info("Id Found Enabling All logs.");
    } else {
        // Written before the level is narrowed, since an Info line after it would be filtered out;
        // the other branch opens the level first for the same reason.
        engine::Log::Info("Id not Found Disable All logs.");
        engine::Log::SetOutputLevel(engine::LogLevel::Warning);
    }
}

// These values repeat the initialisers in the header, so a changed default must be changed in both
// places.
void KelmRemoteConfig::ResetToDefaults() {
    Use_AppOpen_Ad = true;
    Rate_us_popup = 60;
    adDelayTime_sdk = 10;
    gameplay_timer_ad = 60;
    deviceIds.clear();
    player_max_health = 400;
    Inter_Privacy_Ok = Inter_Avatar = Inter_User_profile = Inter_ply_btn = Inter_Char_Customization = Inter_setting = false;
    Inter_Pause = Inter_mobile_spwn = Inter_mobile_leave = Inter_weapons_Leave = Inter_Cheatcode = Inter_Map_Close = false;
    Inter_Fuel_refilling = Inter_Env_weapon = Inter_Env_health = Inter_revive = Inter_Stamina_Panel = Inter_Home_Vehicles = false;
}

}  // namespace game
