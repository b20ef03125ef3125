#pragma once
// The menu's own rating panel: five stars over the paused menu. Four or five open the store's
// review and hide the rating button for good; three or fewer thank the player and keep it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"

namespace game {

class RateUsMenu : public engine::Component {
public:
    static constexpr const char* PauseOwner = "RateUsMenu";
    static constexpr float HideAfterSeconds = 0.2f;

    engine::Ref<engine::SceneObject> rateUsPanel;
    engine::Ref<engine::SceneObject> rateUsThanks;
    std::vector<engine::Ref<engine::SceneObject>> goldenStars;
    engine::Ref<engine::SceneObject> rateusBtn;

    // Opens the panel, unless the player has rated already.
    void CheckScenerio();
    // A star button: `stars` of 1 to 5.
    void RateUs(int32_t stars);
    void RateUs1() { RateUs(1); }
    void RateUs2() { RateUs(2); }
    void RateUs3() { RateUs(3); }
    void RateUs4() { RateUs(4); }
    void RateUs5() { RateUs(5); }

    void OnStart() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("rateUsPanel", &RateUsMenu::rateUsPanel);
        v.Field("rateUsThanks", &RateUsMenu::rateUsThanks);
        v.Field("goldenStars", &RateUsMenu::goldenStars);
        v.Field("rateusBtn", &RateUsMenu::rateusBtn);
        v.Method("CheckScenerio", &RateUsMenu::CheckScenerio);
        v.Method("RateUs1", &RateUsMenu::RateUs1);
        v.Method("RateUs2", &RateUsMenu::RateUs2);
        v.Method("RateUs3", &RateUsMenu::RateUs3);
        v.Method("RateUs4", &RateUsMenu::RateUs4);
        v.Method("RateUs5", &RateUsMenu::RateUs5);
    }

private:
    engine::Routine HideSoon();
};

}  // namespace game
