#pragma once
// The frame-rate counter of debug builds: frames over unscaled time, refreshed about once a
// second.

#include "engine/core/Component.h"

namespace game {

class DebugController : public engine::Component {
public:
    bool DebugMode = false;
    bool AdvancedMode = false;
    // The last measured frames per second.
    float FPS = 0.f;

    // Debug mode is on in debug builds.
    void OnStart() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugMode", &DebugController::DebugMode);
        v.Field("AdvancedMode", &DebugController::AdvancedMode);
    }

private:
    int frames = 0;
    float accumulated = 0.f;
};

}  // namespace game
