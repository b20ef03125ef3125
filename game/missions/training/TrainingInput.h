#pragma once
// A hint that waits until the player has used the controls it explains: each listed axis or
// button must be held for its time (in total) before the hint ends. Play keeps running and a
// tap on the panel does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "game/missions/training/TrainingBase.h"

namespace game {

class TrainingInput : public TrainingBase {
public:
    struct TestAxis {
        std::string AxisName;
        float HoldTime = 0.f;
        bool CanBeNegative = false;
        bool IsButton = false;
        float CurrentHoldTime = 0.f;
        bool TestComplete = false;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("AxisName", &TestAxis::AxisName);
            v.Field("HoldTime", &TestAxis::HoldTime);
            v.Field("CanBeNegative", &TestAxis::CanBeNegative);
            v.Field("IsButton", &TestAxis::IsButton);
        }
    };

    std::vector<TestAxis> TestableAxis;

    std::string GetContinueMessage() const override { return "Try it yourself to continue"; }
    void StartTraining() override {}
    void EndTraining() override;
    void ClickOnPanel() override {}

    void OnFrame() override;

    // Whether the named button is down, or the axis (its absolute value when it may be
    // negative) is above 0.
    static bool CheckUsedAxis(std::string_view axisName, bool canBeNegative, bool isButton);

    template <class V>
    static void DescribeFields(V& v) {
        TrainingBase::DescribeFields(v);
        v.Field("TestableAxis", &TrainingInput::TestableAxis);
    }
};

}  // namespace game
