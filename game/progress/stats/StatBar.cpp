/*
 * Draws a stat as a slider fill and plays a blink on changes. OnCreate resolves the images and the
 * animator that Blink relies on, while the slider is looked up on first use. A blink requested
 * while the bar is inactive is remembered in delayedBlink, and OnEnable hands it to a routine that
 * plays it at the end of the frame.
 */
#include "game/progress/stats/StatBar.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectLayout.h"

ENGINE_REGISTER_COMPONENT(game::StatBar, "StatBar");

namespace game {

engine::Slider* StatBar::Slider() {
    if (!sliderLookedUp) {
        // Set before the search, so a failed lookup is logged once and later calls just return
        // null.
        sliderLookedUp = true;
        slider.Reset(GetComponent<engine::Slider>());
        if (!slider.Live()) {
            engine::Log::Error("Can't find Slider");
            SetEnabled(false);
        }
    }
    return slider.Live();
}

void StatBar::OnCreate() {
    if (DoSetColor) {
        engine::Slider* bar = Slider();
        engine::RectLayout* fill = bar ? bar->FillRect.Live() : nullptr;
        if (fill) {
            fillImage.Reset(fill->GetComponent<engine::Image>());
            if (engine::Image* image = fillImage.Live()) image->SetColor(BarColor);
            else engine::Log::Error("Can't set the color because can't find Image");
        } else {
            engine::Log::Error("Can't set the color because fillRect is null");
        }
    }
    // An animator that is already assigned wins over the search among the children.
    if (!BlinkingAnimator.Live()) BlinkingAnimator.Reset(GetComponentInChildren<engine::Animator>(true));
    if (engine::Animator* animator = BlinkingAnimator.Live()) {
        blinkingImage.Reset(animator->GetComponent<engine::Image>());
        if (!blinkingImage.Live()) engine::Log::Error("Can't find blinkingImage");
    } else {
        engine::Log::Error("Can't find blinkingAnimator");
    }
    // The base hook starts the optional repeating refresh.
    CharacterStatDisplay::OnCreate();
}

void StatBar::OnEnable() {
    if (!delayedBlink) return;
    delayedBlink = false;
    // The animator below comes on after this hook and starts afresh, so the blink waits for
    // the end of the frame.
    StartRoutine(PlayDeferredBlink());
}

engine::Routine StatBar::PlayDeferredBlink() {
    co_await engine::EndOfFrame{};
    // Blink already put the requested colour in the image when DoSetColor is on, so passing that
    // colour back keeps it: a red blink asked for while hidden still plays red.
    if (engine::Image* image = blinkingImage.Live()) Blink(image->GetColor());
}

void StatBar::UpdateDisplayValue() {
    // A bar without a maximum shows empty rather than NaN.
    dx = max > 0.f ? std::clamp(current / max, 0.f, 1.f) : 0.f;
    // With fillAmountPercent 0.5, a stat at 50 of 100 sets the slider to 0.25.
    if (engine::Slider* bar = Slider()) bar->SetValue(fillAmountPercent * dx);
}

void StatBar::OnChanged(float amount) {
    (void)amount;
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(const engine::Color& blinkingColor) {
    engine::Animator* animator = BlinkingAnimator.Live();
    engine::Image* image = blinkingImage.Live();
    if (!animator || !image) return;
    // Only red, green and blue are taken; alpha starts at 0 whatever the caller passed.
    if (DoSetColor) image->SetColor({blinkingColor.r, blinkingColor.g, blinkingColor.b, 0.f});
    // The flag holds a single request, so several blinks while hidden play as one, in the last
    // colour set.
    if (IsActiveAndEnabled()) animator->SetTrigger("Blink");
    else delayedBlink = true;
}

}  // namespace game
