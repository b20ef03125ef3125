#pragma once
// One measurement of the device benchmark: the benchmark starts it with Init, and it reports its
// score once through EndTestingEvent when it has run its time.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class PerformanceTest : public engine::Component {
public:
    using CalcOfResults = engine::Event<float, PerformanceTest*>;

    bool IsEnd = false;
    // The score is not counted, though the test still ends its group.
    bool IsNotReturnResults = false;
    // How long the test runs.
    float DetectingTime = 1.f;
    float Result = 0.f;
    CalcOfResults EndTestingEvent;

    virtual void Init() = 0;
    virtual float GetResult() { return Result; }
    virtual void EndTesting() = 0;
    // Marks the test ended and tells the listeners.
    void CallEndTestingEvent(float result, PerformanceTest* test);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IsNotReturnResults", &PerformanceTest::IsNotReturnResults);
        v.Field("DetectingTime", &PerformanceTest::DetectingTime);
        v.Field("Result", &PerformanceTest::Result);
    }
};

}  // namespace game
