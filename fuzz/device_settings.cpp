// The tiering table of the remote entry "Device_Settings" (and the list of low-end models)
// applied by device tiering on a device with low memory and an empty battery, so that every
// row's tests run; whatever the text, tiering ends, and a table that is not a JSON object of a
// known platform leaves every ad switch as it was.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "game/services/AdConstants.h"
#include "game/services/DeviceSettingsManager.h"
#include "game/services/tiering/DeviceTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    const std::string text(fuzz::AsText(data, size));
    game::AdConstants::ResetSwitches();
    engine::Device().operatingSystem = "Android OS 7.1 / API-25";
    engine::Device().systemMemoryMB = 512;
    engine::Device().graphicsMemoryMB = 128;
    engine::Device().batteryLevel = 0.f;
    engine::World& world = sandbox.NewWorld();
    game::DeviceSettingsManager* tiering = world.CreateObject("Services").AddComponent<game::DeviceSettingsManager>();
    tiering->deviceSettingsJson = text.empty() ? "{}" : text;
    tiering->ApplyDeviceSettings();
    const auto record = game::ParseDeviceSettingsJson(tiering->deviceSettingsJson);
    if ((!record || !game::ToTable(*record)) &&
        (game::AdConstants::isLowEndDevice || game::AdConstants::limitAds || !game::AdConstants::showInterstitialAd ||
         game::AdConstants::adDelay != 1))
        std::abort();  // an unreadable table changed a switch
    tiering->ApplyDeviceModelSettings(text);
    tiering->GetJsonText();
    game::AdConstants::ResetSwitches();
    engine::Device() = engine::DeviceInfo{};
    return 0;
}
