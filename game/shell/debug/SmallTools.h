#pragma once
// Test-build buttons: the RAM check, a garbage collection at the start, wiping the save.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// Tells whether the device has the memory the game wants.
class CheckRAM : public engine::Component {
public:
    int32_t minRAMRequired = 2048;  // MB
    bool highEndDevice = false;

    // Logs whether the device's system memory meets minRAMRequired; highEndDevice when it does.
    void CheckDeviceRam();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("minRAMRequired", &CheckRAM::minRAMRequired);
        v.Field("highEndDevice", &CheckRAM::highEndDevice);
        v.Method("CheckDeviceRam", &CheckRAM::CheckDeviceRam);
    }
};

// A full collection at the start.
class ClearGC : public engine::Component {
public:
    void OnStart() override;
};

// Wipes the whole save.
class ClearPrefsButton : public engine::Component {
public:
    // Deletes every key of the preference store and writes the store out.
    void Click();

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Click", &ClearPrefsButton::Click);
    }
};

}  // namespace game
