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
    // The size the game draws at (Screen::Width by Screen::Height): the display's own size
    // unless a lower render resolution was set.
    int screenWidth = 1920;
    int screenHeight = 1080;
    // The display's own size (Screen::CurrentResolution); 0 until a window opens or a render
    // resolution is first set, meaning the screen size above.
    int nativeWidth = 0;
    int nativeHeight = 0;
    bool fullScreen = true;
    float dpi = 420.f;
    int systemMemoryMB = 4096;
    int graphicsMemoryMB = 1024;
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string deviceModel = "Headless";
    std::string deviceUniqueIdentifier = "headless-0000000000000000";
    Reachability internetReachability = Reachability::ViaLocalNetwork;
    float batteryLevel = 1.f;  // 0..1
    int sleepTimeout = SleepTimeout::SystemSetting;
    // The engine's quality preset, 0 (lowest) to 3 (highest) in the game's list of presets.
    int qualityLevel = 2;
    // Running inside the editor, and whether the editor is playing; a device build by default.
    bool isEditor = false;
    bool isPlaying = true;
};

// The process-wide device values; `Device() = DeviceInfo{}` restores the defaults.
DeviceInfo& Device();

}  // namespace engine
