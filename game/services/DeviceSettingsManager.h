#pragma once
// Device tiering: weak or struggling devices get fewer ads. It reads a tiering table and
// writes the resulting ad switches into AdConstants, once, before the mediation service
// starts. Until the tiering table is built, no table applies and AdConstants keeps its start
// values (every format on, the one-second delay); a remote "Device_Settings" entry is kept in
// `deviceSettingsJson` for the next run of ApplyDeviceSettings.

#include <string>

#include "engine/core/Component.h"

namespace game {

class DeviceSettingsManager : public engine::Component {
public:
    std::string deviceSettingsJson;

    // The copy of the built-in settings the remote entries start from: whether it has been
    // made, and the JSON of its tiering table and of its list of low-end models. Tiering makes
    // it; until then there is none.
    bool hasSettingsCopy = false;
    std::string copiedDeviceSettingsJson;
    std::string copiedLowEndDevicesJson;

    void ApplyDeviceSettings() {}
    bool HasSettingsCopy() const { return hasSettingsCopy; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("deviceSettingsJson", &DeviceSettingsManager::deviceSettingsJson);
    }
};

}  // namespace game
