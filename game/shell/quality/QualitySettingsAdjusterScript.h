#pragma once
// The resolution scaler of weaker devices: it measures the frame rate during play and, while
// it stays low, lowers the render resolution in four steps (0.9, 0.8, 0.7 and 0.6 of the
// display's own size), keeping the step and the reduced size in the preference store so a
// later launch counts on from there. The settings screen can apply the stored step again or
// go back to the display's size.
//
// QualitySettingsAdjusterScriptAnother is a second scaler of the same keys: it registers no
// instance, runs physics at 0.0334 s, counts a rate below 25 as low and stores 0.85 of the
// size for its later steps.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class QualitySettingsAdjusterScript : public engine::Component {
public:
    static constexpr int32_t MaxSteps = 4;

    bool showFps = false;
    // The last measured rate, 0 until the first measurement.
    float currentFrameRate = 0.f;
    // How long the rate must stay low before a step.
    float timerForFPS_Low = 5.f;
    // Measurements a second.
    float updateRate = 1.f;
    float accum = 0.f;
    int32_t frames = 0;
    float timeleft = 0.f;
    // Steps taken, 0 to 4.
    int32_t counter = 0;
    // How long the rate has been low.
    float timer = 0.f;
    // The display's own size.
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    // The label of the current step.
    std::string quality;

    static inline engine::Ref<QualitySettingsAdjusterScript> instance;

    // The stored reduced size, windowed, when one is stored.
    void UseOptimalResolution();
    // The display's own size, windowed, once it is known.
    void UseOriginalResolution();
    // Back to the display's own size, forgetting the stored step.
    void QualityChange();
    // A second from now, applies the stored step again.
    void QualityAdjustInSetting();
    void ResetTimeLeft() { timeleft = 1.f / updateRate; }
    // The next step down, while fewer than four were taken.
    void AdjustResolution();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("showFps", &QualitySettingsAdjusterScript::showFps);
        v.Field("timerForFPS_Low", &QualitySettingsAdjusterScript::timerForFPS_Low);
        v.Field("updateRate", &QualitySettingsAdjusterScript::updateRate);
        v.Method("UseOptimalResolution", &QualitySettingsAdjusterScript::UseOptimalResolution);
        v.Method("UseOriginalResolution", &QualitySettingsAdjusterScript::UseOriginalResolution);
        v.Method("QualityChange", &QualitySettingsAdjusterScript::QualityChange);
        v.Method("QualityAdjustInSetting", &QualitySettingsAdjusterScript::QualityAdjustInSetting);
        v.Method("ResetTimeLeft", &QualitySettingsAdjusterScript::ResetTimeLeft);
    }

protected:
    // What the two scalers do differently.
    struct Tuning {
        bool registers = true;
        float physicsStep = 0.f;  // 0: left as it is
        float lowRateBelow = 26.f;
        // Stored size (and printed factor) of steps 1 to 3; step 0 stores 0.9.
        float storedFactors[3] = {0.8f, 0.7f, 0.55f};
    };
    explicit QualitySettingsAdjusterScript(Tuning t) : tuning(t) {}
    Tuning tuning;

public:
    QualitySettingsAdjusterScript() : QualitySettingsAdjusterScript(Tuning{}) {}

private:
    engine::Routine ReapplyAfterASecond();
    void Step(int32_t from);
    void DrawFps();
};

class QualitySettingsAdjusterScriptAnother : public QualitySettingsAdjusterScript {
public:
    QualitySettingsAdjusterScriptAnother() : QualitySettingsAdjusterScript(Tuning{false, 0.0334f, 25.f, {0.85f, 0.85f, 0.85f}}) {}

    template <class V>
    static void DescribeFields(V& v) {
        QualitySettingsAdjusterScript::DescribeFields(v);
    }
};

}  // namespace game
