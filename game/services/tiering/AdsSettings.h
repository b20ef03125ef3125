#pragma once
// The built-in tiering settings of the services object, a template that device tiering copies
// at its start: the tiering table and the list of low-end device models. Their JSON texts are
// the defaults of the remote entries "Device_Settings" and "LowEndDevices".

#include <string>

#include "engine/core/Component.h"
#include "game/services/tiering/DeviceTable.h"

namespace game {

class AdsSettings : public engine::Component {
public:
    DeviceSettings deviceSettings;
    LowEndDevicesRoot lowEndDevices;

    // The table's JSON record, its enumerations written as names.
    std::string DeviceSettingsText() const { return JsonText(ToJsonRecord(deviceSettings)); }
    std::string LowEndDevicesText() const { return JsonText(lowEndDevices); }
    // Logs the table's JSON (a tool for whoever edits the settings).
    void SaveJson() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("deviceSettings", &AdsSettings::deviceSettings);
        v.Field("lowEndDevices", &AdsSettings::lowEndDevices);
    }
};

}  // namespace game
