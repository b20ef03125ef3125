#pragma once
// Small helpers of interface panels: one that hides its own object a while after it was shown,
// and one that raises the scene's calls when its object is shown and hidden.

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace game {

// Hides its object `timeDelay` seconds after it was shown (5 s, whatever the name says).
class TurnOffIn10sec : public engine::Component {
public:
    float timeDelay = 5.f;
    bool isTimerOn = false;
    float timer = 0.f;

    void OnEnable() override {
        timer = timeDelay;
        isTimerOn = true;
    }
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("timeDelay", &TurnOffIn10sec::timeDelay);
    }
};

class EnablePanelActivation : public engine::Component {
public:
    engine::EventList<> enableEvent;
    engine::EventList<> disableEvent;

    void OnEnable() override { enableEvent.Invoke(); }
    void OnDisable() override { disableEvent.Invoke(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("enableEvent", &EnablePanelActivation::enableEvent);
        v.Field("disableEvent", &EnablePanelActivation::disableEvent);
    }
};

}  // namespace game
