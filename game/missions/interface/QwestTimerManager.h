#pragma once
// The countdown of a timed mission on the HUD ("02:05"). It runs on physics steps; below five
// seconds the time help is offered; at zero its mission fails.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class Qwest;

class QwestTimerManager : public engine::Component {
public:
    // Below this many seconds the help offer for time is made on every step.
    static constexpr float HelpOfferSeconds = 5.f;

    engine::Ref<engine::Text> TimerText;
    bool countdown = false;
    float currentTimerValue = 0.f;
    float maxTimerValue = 0.f;
    Qwest* currentQwest = nullptr;
    float displayedMin = 0.f;
    float displayedSec = 0.f;

    // The registered countdown (the last one created); throws "Qwest Timer Manager not found!"
    // without one.
    static QwestTimerManager& Instance();
    static QwestTimerManager* InstanceOrNull() { return instance.Live(); }

    void StartCountdown(float timerValue, Qwest* qwest);
    void EndCountdown();
    void AddAdditionalTime(float value);
    // Adds that share of the start value, with its log line.
    void AddAdditionalTimeOfProcentMaxTime(float procent);
    // Ends the countdown when it belongs to `qwest`.
    void QwestCanceled(Qwest* qwest);

    void OnCreate() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TimerText", &QwestTimerManager::TimerText);
    }

private:
    void RefreshText();
    void ShowText(bool show);
    static inline engine::Ref<QwestTimerManager> instance;
};

}  // namespace game
