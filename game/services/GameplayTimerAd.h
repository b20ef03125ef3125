#pragma once
// The ad break of free play: every `gameplay_timer_ad` seconds of game time (remote, 0 or less
// turns it off) an interstitial is offered. When one could show, "Ad is loading in: 3", 2, 1
// counts down on screen and then play pauses behind the ad-break panel; its OK button shows
// the interstitial, resumes play and starts the next period. When none could show, a fresh
// period starts at once. Pauses stop the clock (it is game time).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GameplayTimerAd : public engine::Component {
public:
    static constexpr const char* PauseToken = "GameplayTimerAd";

    engine::Ref<engine::Button> ok;
    engine::Ref<engine::SceneObject> adBreakPanel;
    engine::Ref<engine::SceneObject> adCounter;
    engine::Ref<engine::Text> adCounterText;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts the period; nothing when the remote period is 0 or less.
    void CheckScenario();
    // The OK button's action.
    void ShowTimerInterstitial();
    void ActivateAdBreakPanel();

    bool BreakOpen() const { return breakOpen_; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ok", &GameplayTimerAd::ok);
        v.Field("adBreakPanel", &GameplayTimerAd::adBreakPanel);
        v.Field("adCounter", &GameplayTimerAd::adCounter);
        v.Field("adCounterText", &GameplayTimerAd::adCounterText);
        v.Method("CheckScenario", &GameplayTimerAd::CheckScenario);
        v.Method("ShowTimerInterstitial", &GameplayTimerAd::ShowTimerInterstitial);
    }

private:
    engine::Routine Period(int seconds);
    void SetCounter(bool shown, const std::string& text);

    engine::RoutineHandle timerRoutine;
    bool breakOpen_ = false;
};

}  // namespace game
