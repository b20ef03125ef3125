#pragma once
// Classes the device by its memory when the scene is made: a low device (under 2500 MB) gets
// the resolution scaler a moment after the scene starts, and a 2 GB device (2048 MB or less)
// keeps fewer of the phone's cheat vehicles in the world. The flags keep their last values for
// the whole run.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"

namespace game {

class CreateQualityChanger : public engine::Component {
public:
    static constexpr int32_t LowDeviceBelowMB = 2500;
    static constexpr int32_t TwoGbRamUpToMB = 2048;

    static inline bool twoGbRam = false;
    static inline bool lowDevice = false;

    // The resolution scaler made on a low device, and how long after the start.
    engine::TemplateRef prefab;
    float delay = 0.1f;

    // Logs the device's memory and sets both flags by it.
    static void CheckDeviceRam();
    // The same rule with the memory given: whether the device is low, and whether it is a
    // 2 GB one, each logged.
    static void ClassifyRam(int32_t memoryMB, bool& low, bool& twoGb);

    // CheckDeviceRam for a scene's event binding.
    void CheckRam() { CheckDeviceRam(); }

    void OnCreate() override { CheckDeviceRam(); }
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("prefab", &CreateQualityChanger::prefab);
        v.Field("delay", &CreateQualityChanger::delay);
        v.Method("CheckRam", &CreateQualityChanger::CheckRam);
    }

private:
    engine::Routine CreateScaler();
};

}  // namespace game
