/*
 * Converts the ad tiering settings between JSON text, a record that holds enumerations as names,
 * and the typed table. Reading takes two steps, text to record and record to table, so that
 * malformed JSON and unknown names are each handled where they show up; writing runs the same way
 * back. Failures come back as an empty optional with a warning, while a single unknown system
 * costs only its own row.
 */
#include "game/services/tiering/DeviceTable.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonText.h"
#include "engine/core/LoadContext.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

// A record of a JSON object; members of the wrong kind keep their defaults, each logged.
template <class T>
std::optional<T> ParseRecord(std::string_view text, const char* what) {
    std::string error;
    const auto parsed = engine::ParseJsonText<engine::Json>(text, error);
    if (!parsed) {
        engine::Log::Warning(std::string(what) + " is not JSON (" + error + "); it is not applied.");
        return std::nullopt;
    }
    // Valid JSON can still be an array or a number: [1] passes the parse but has no members to
    // read, so it ends here.
    if (!parsed->is_object()) {
        engine::Log::Warning(std::string(what) + " is not a JSON object; it is not applied.");
        return std::nullopt;
    }
    T record;
    engine::LoadContext ctx;
    ctx.file = what;
    engine::ReadRecordFields(*parsed, record, ctx);
    return record;
}

template <class E>
std::optional<E> Named(const std::string& name) {
    return engine::EnumParse<E>(name);
}

template <class Row, class E>
void ConvertRows(const std::vector<DeviceJson>& from, std::vector<Row>& to, const char* list) {
    for (const DeviceJson& row : from) {
        const std::optional<E> os = Named<E>(row.os);
        if (!os) {
            engine::Log::Warning(std::string("Device settings: the ") + list + " row of system \"" + row.os +
                                 "\" names no known version; it is skipped.");
            continue;
        }
        Row r;
        r.os = *os;
        r.deviceHardware = row.deviceHardware;
        // The row's own battery threshold must be written after the block is copied, or the copy
        // would overwrite it: a block with 0 in a row with 20 ends as 20.
        r.deviceHardware.threshold_BatteryLevel = row.threshold_BatteryLevel;
        to.push_back(std::move(r));
    }
}

template <class Row>
void RecordRows(const std::vector<Row>& from, std::vector<DeviceJson>& to) {
    for (const Row& row : from) {
        DeviceJson j;
        // A value outside the enumeration's list of names has no name to write and goes out as
        // "Any".
        j.os = engine::EnumName(row.os) ? engine::EnumName(row.os) : "Any";
        j.deviceHardware = row.deviceHardware;
        // Written beside the block because reading prefers this member: a threshold of 15 comes
        // back as 15, where the record's default of 20 would otherwise replace it.
        j.threshold_BatteryLevel = row.deviceHardware.threshold_BatteryLevel;
        to.push_back(std::move(j));
    }
}

}  // namespace

DeviceSettingsJson ToJsonRecord(const DeviceSettings& table) {
    DeviceSettingsJson record;
    record.platform = engine::EnumName(table.platform) ? engine::EnumName(table.platform) : "Android";
    RecordRows(table.androidSettings, record.androidSettings);
    RecordRows(table.iosSettings, record.iosSettings);
    record.allDevicesSettings = table.allDevicesSettings;
    record.lowEndDeviceSettings = table.lowEndDeviceSettings;
    record.limitadsettings = table.limitadsettings;
    record.lowMemorySettings = table.lowMemorySettings;
    return record;
}

std::string JsonText(const DeviceSettingsJson& record) { return engine::WriteField(record).dump(); }

std::string JsonText(const LowEndDevicesRoot& list) { return engine::WriteField(list).dump(); }

std::optional<DeviceSettingsJson> ParseDeviceSettingsJson(std::string_view text) {
    return ParseRecord<DeviceSettingsJson>(text, "Device settings");
}

std::optional<LowEndDevices> ParseLowEndDevices(std::string_view text) { return ParseRecord<LowEndDevices>(text, "Low end devices"); }

std::optional<DeviceSettings> ToTable(const DeviceSettingsJson& record) {
    const std::optional<DeviceType> platform = Named<DeviceType>(record.platform);
    // An unknown platform drops the whole table, unlike an unknown system in a row, so the caller
    // has to test the result before use.
    if (!platform) {
        engine::Log::Warning("Device settings: platform \"" + record.platform + "\" names no device type; no tiering is applied.");
        return std::nullopt;
    }
    DeviceSettings table;
    table.platform = *platform;
    ConvertRows<AndroidDevice, AndroidOS>(record.androidSettings, table.androidSettings, "Android");
    ConvertRows<IOSDevice, IOSOS>(record.iosSettings, table.iosSettings, "iOS");
    table.allDevicesSettings = record.allDevicesSettings;
    table.lowEndDeviceSettings = record.lowEndDeviceSettings;
    table.limitadsettings = record.limitadsettings;
    table.lowMemorySettings = record.lowMemorySettings;
    return table;
}

}  // namespace game
