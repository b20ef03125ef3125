#pragma once
// What the game may ask about the device it runs on. Headless runs and tests set the values
// they need; the defaults describe a mid-range phone.

#include <string>

namespace engine {

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalNetwork = 2 };

// How long the screen stays on without a touch: seconds, or one of these.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct DeviceInfo {
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 420.f;
    int systemMemoryMB = 4096;
    int graphicsMemoryMB = 1024;
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string deviceModel = "Headless";
    std::string deviceUniqueIdentifier = "headless-0000000000000000";
    Reachability internetReachability = Reachability::ViaLocalNetwork;
    float batteryLevel = 1.f;  // 0..1
    int sleepTimeout = SleepTimeout::SystemSetting;
    int qualityLevel = 2;
    // Running inside the editor, and whether the editor is playing; a device build by default.
    bool isEditor = false;
    bool isPlaying = true;
};

// The process-wide device values; `Device() = DeviceInfo{}` restores the defaults.
DeviceInfo& Device();

}  // namespace engine
