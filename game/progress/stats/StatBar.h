#pragma once
// A stat shown as a bar: the slider on the same object shows current / max, scaled by
// fillAmountPercent, and a change makes a child image blink through its animator. A blink
// asked for while the bar is hidden plays when the bar is shown again.

#include "engine/animation/Animator.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/progress/stats/CharacterStatDisplay.h"

namespace game {

class StatBar : public CharacterStatDisplay {
public:
    bool DoSetColor = false;
    engine::Color BarColor{1.f, 1.f, 1.f, 1.f};
    float fillAmountPercent = 1.f;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Slider> slider;
    bool DoBlink = true;
    engine::Ref<engine::Animator> BlinkingAnimator;
    engine::Ref<engine::Image> blinkingImage;
    bool delayedBlink = false;
    // The last fill fraction, 0..1.
    float dx = 0.f;

    // The slider on the same object, looked up once; without one the error "Can't find
    // Slider" is logged and the bar switches itself off.
    engine::Slider* Slider();

    // Colours the fill (with DoSetColor) and finds the blinking animator and image.
    void OnCreate() override;
    // Plays a blink that was asked for while the bar was hidden.
    void OnEnable() override;

    // dx = current / max within 0..1 (0 while max is 0 or less); the slider shows
    // fillAmountPercent × dx.
    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;

    void Blink(const engine::Color& blinkingColor);
    void BlinkRed() { Blink({1.f, 0.f, 0.f, 1.f}); }
    void BlinkGreen() { Blink({0.f, 1.f, 0.f, 1.f}); }

    template <class V>
    static void DescribeFields(V& v) {
        CharacterStatDisplay::DescribeFields(v);
        v.Field("DoSetColor", &StatBar::DoSetColor);
        v.Field("BarColor", &StatBar::BarColor);
        v.Field("fillAmountPercent", &StatBar::fillAmountPercent);
        v.Field("fillImage", &StatBar::fillImage);
        v.Field("slider", &StatBar::slider);
        v.Field("DoBlink", &StatBar::DoBlink);
        v.Field("BlinkingAnimator", &StatBar::BlinkingAnimator);
        v.Field("blinkingImage", &StatBar::blinkingImage);
        v.Method("BlinkRed", &StatBar::BlinkRed);
        v.Method("BlinkGreen", &StatBar::BlinkGreen);
    }

private:
    engine::Routine PlayDeferredBlink();

    bool sliderLookedUp = false;
};

}  // namespace game
