#pragma once
// The rating prompt of free play: after 65 s of play a five-star panel opens over the game,
// and then again every `Rate_us_popup` seconds of play (remote; 0 or less: never again) until
// the player rates. One to three stars thank the player and the prompt comes back after the
// next period; four or five stars open the store's review and the prompt is gone for good
// (stored, so also in later runs). The clock is game time: pauses stop it, and it rests while
// the panel or the thank-you panel is up.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class RateUsPopup : public engine::Component {
public:
    static constexpr const char* IsRatedKey = "RateUsPopup_IsRated";
    static constexpr const char* FirstTimeKey = "IsFirstTimeRateUsDisplayed";
    static constexpr float FirstShowingSeconds = 65.f;
    static constexpr int StarCount = 5;

    engine::Ref<engine::SceneObject> rateUsBG;
    engine::Ref<engine::SceneObject> rateUsPanel;
    engine::Ref<engine::SceneObject> thankYouPanel;
    std::vector<engine::Ref<engine::SceneObject>> stars;
    float timerCount = 0.f;

    // Declared for whoever wants to open the prompt; nothing raises it.
    static inline engine::Event<> ShowRateUS;

    static bool IsRated();
    static void SetIsRated(bool rated);
    static bool IsFirstTimeRateUsDisplayed();
    static void SetIsFirstTimeRateUsDisplayed(bool shown);

    void OnCreate() override;
    void OnFrame() override;

    void ShowRateUI();
    // The star buttons, `index` 0 (one star) to 4 (five stars); outside that it is clamped.
    void StarClick(int32_t index);
    // The panels' close: the prompt goes and the map comes back.
    void HideMrec();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("rateUsBG", &RateUsPopup::rateUsBG);
        v.Field("rateUsPanel", &RateUsPopup::rateUsPanel);
        v.Field("thankYouPanel", &RateUsPopup::thankYouPanel);
        v.Field("stars", &RateUsPopup::stars);
        v.Method("ShowRateUI", &RateUsPopup::ShowRateUI);
        v.Method("HideMrec", &RateUsPopup::HideMrec);
        // The star buttons' calls take no argument: one per star.
        v.Method("StarClick0", &RateUsPopup::StarClick0);
        v.Method("StarClick1", &RateUsPopup::StarClick1);
        v.Method("StarClick2", &RateUsPopup::StarClick2);
        v.Method("StarClick3", &RateUsPopup::StarClick3);
        v.Method("StarClick4", &RateUsPopup::StarClick4);
    }

private:
    void StarClick0() { StarClick(0); }
    void StarClick1() { StarClick(1); }
    void StarClick2() { StarClick(2); }
    void StarClick3() { StarClick(3); }
    void StarClick4() { StarClick(4); }
    bool Showing() const;
    engine::Routine AfterStars(int32_t index);

    engine::RoutineHandle starRoutine_;
};

}  // namespace game
