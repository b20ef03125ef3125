// The remote settings file ("RemoteSettings.json" in the player's data folder) fetched and
// applied by the services object (the menu's rating check reading its entry as a whole number
// among them), then every value read back as each kind it could be asked for; a file that is
// not an object of keys and values must leave every setting at its default.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdConstants.h"
#include "game/services/AdController.h"
#include "game/services/KelmAnalysisManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/rating/PluginCallbacksTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    const std::string_view text = fuzz::AsText(data, size);
    engine::Files::WriteText(engine::Files::PersistentDataPath() + "/" + engine::LocalRemoteConfig::FileName, text);
    game::KelmRemoteConfig::ResetToDefaults();
    game::AdConstants::ResetSwitches();
    engine::World& world = sandbox.NewWorld();
    engine::SceneObject& services = world.CreateObject("Services");
    services.AddComponent<game::AdController>();
    game::KelmAnalysisManager* manager = services.AddComponent<game::KelmAnalysisManager>();
    // Its key holds most of the settings' names, so most entries reach its number reading.
    services.AddComponent<game::PluginCallbacksTest>()->dummyRemoteKey =
        "Rate_us_popup adDelayTime_sdk gameplay_timer_ad player_max_health Use_AppOpen_Ad deviceIds";
    world.Frame(1.f / 30.f);
    manager->FetchFireBase();
    for (int i = 0; i < 4; ++i) world.Frame(1.f / 30.f);

    std::map<std::string, engine::RemoteValue, std::less<>> values;
    std::string error;
    if (!engine::LocalRemoteConfig::ParseSettings(text, values, error)) {
        if (game::KelmRemoteConfig::adDelayTime_sdk != 10 || game::KelmRemoteConfig::player_max_health != 400 ||
            !game::KelmRemoteConfig::deviceIds.empty())
            std::abort();  // a damaged file changed a setting
    }
    for (const auto& [key, value] : values) {
        (void)value.AsBool();
        (void)value.AsDouble();
        (void)game::KelmAnalysisManager::FetchValue(key, int32_t(0));
        (void)game::KelmAnalysisManager::FetchValue(key, std::vector<std::string>{});
    }
    engine::Log::SetOutputLevel(engine::LogLevel::Info);
    return 0;
}
