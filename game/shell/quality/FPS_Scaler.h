#pragma once
// A frame-rate read-out for testing: every quarter of a second of real time it shows the frames
// a second since the last read-out, with two decimals; it also counts physics steps a frame.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Text;
}

namespace game {

class FPS_Scaler : public engine::Component {
public:
    float _samplingIntervalInSeconds = 0.25f;
    int32_t _countFrames = 0;
    double _lastMeasureAt = 0;
    engine::Ref<engine::Text> _FPSMeasureText;
    // Physics steps in the current frame.
    int32_t _ticksAccumulator = 0;
    std::string _cachedCurrentDisplayStringFps;
    int32_t _cachedCurrentTicks = 0;

    void OnStart() override;
    void OnPhysicsStep() override { ++_ticksAccumulator; }
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("_samplingIntervalInSeconds", &FPS_Scaler::_samplingIntervalInSeconds);
        v.Field("_FPSMeasureText", &FPS_Scaler::_FPSMeasureText);
    }
};

}  // namespace game
