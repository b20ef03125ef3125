#pragma once
// The benchmark's frame-rate test: it counts the frames drawn in its time and scores them
// against 58 frames a second (100 at that rate).

#include <cstdint>

#include "game/shell/benchmark/PerformanceTest.h"

namespace game {

class FpsTest : public PerformanceTest {
public:
    float MaxFps = 58.f;
    float timer = 0.f;
    float sumFps = 0.f;
    int32_t fpsCounter = 0;
    float fps = 0.f;
    // The running mean of 1 / frame time.
    float absFps = 0.f;
    bool isInit = false;

    void Init() override;
    void EndTesting() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        PerformanceTest::DescribeFields(v);
        v.Field("MaxFps", &FpsTest::MaxFps);
    }
};

}  // namespace game
