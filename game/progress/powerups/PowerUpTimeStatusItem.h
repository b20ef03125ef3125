#pragma once
// One running power-up on the HUD: its icon, a radial filler that fills as its last unit of
// time runs out, and the time left ("3m" with a minute or more, else the seconds as "07").
// It counts down on its own each frame and falls back to the power-up's stored time when the
// two drift more than 4 s apart. A tap shows the description with the time left. Pooled.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/powerups/GameItemPowerUp.h"

namespace game {

class PowerUpTimeStatusItem : public engine::Component {
public:
    static constexpr float MaxTimeDiff = 4.f;
    static constexpr float DescriptionShowedTime = 3.f;

    engine::Ref<engine::Image> ShowedImage;
    engine::Ref<engine::Image> Filler;
    engine::Ref<engine::Text> TimerText;
    bool ShowDescriptionOnClick = false;
    engine::Ref<engine::RectLayout> myRectTransform;
    float remainingTime = 0.f;
    int32_t lastRemMin = -1;
    int32_t lastRemSec = -1;
    engine::Ref<GameItemPowerUp> CurrentPowerUp;

    void Init(GameItemPowerUp* displayedPowerUp);
    int32_t GetRemainingMinutes() const;
    int32_t GetRemainingSeconds() const;
    void ShowDescription();

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShowedImage", &PowerUpTimeStatusItem::ShowedImage);
        v.Field("Filler", &PowerUpTimeStatusItem::Filler);
        v.Field("TimerText", &PowerUpTimeStatusItem::TimerText);
        v.Field("ShowDescriptionOnClick", &PowerUpTimeStatusItem::ShowDescriptionOnClick);
        v.Method("ShowDescription", &PowerUpTimeStatusItem::ShowDescription);
    }

private:
    static std::string TwoDigits(int32_t value);
};

}  // namespace game
