/*
 * Shows one running power-up's time left by running a local clock between the power-up's own
 * coarse steps. Init binds the power-up and seeds remainingTime; OnFrame then lowers that value by
 * frame time, pulls it back to the stored time on a large drift, and derives the text and the fill
 * from it. ShowDescription formats the same remainingTime, so a tap agrees with the clock on
 * screen.
 */
#include "game/progress/powerups/PowerUpTimeStatusItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/shell/UIDescriptor.h"

ENGINE_REGISTER_COMPONENT(game::PowerUpTimeStatusItem, "PowerUpTimeStatusItem");

namespace game {

void PowerUpTimeStatusItem::OnCreate() { myRectTransform.Reset(Owner().GetComponent<engine::RectLayout>()); }

void PowerUpTimeStatusItem::Init(GameItemPowerUp* displayedPowerUp) {
    CurrentPowerUp.Reset(displayedPowerUp);
    // A reused item writes its first text afresh.
    lastRemMin = lastRemSec = -1;
    // With null the item stays unbound: OnFrame and ShowDescription then return early.
    if (!displayedPowerUp) return;
    if (engine::Image* image = ShowedImage.Get()) image->SetSprite(displayedPowerUp->ShopVariables.ItemIcon);
    remainingTime = float(displayedPowerUp->RemainingDuration);
}

int32_t PowerUpTimeStatusItem::GetRemainingMinutes() const { return int32_t(std::floor(remainingTime / 60.f)); }

int32_t PowerUpTimeStatusItem::GetRemainingSeconds() const {
    // 125.4 s gives fmod 5.4 and so 5; a local clock run down to -0.5 floors to -1 and is raised
    // to 0.
    return std::clamp(int32_t(std::floor(std::fmod(remainingTime, 60.f))), 0, 60);
}

std::string PowerUpTimeStatusItem::TwoDigits(int32_t value) {
    std::string digits = std::to_string(value);
    return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
}

void PowerUpTimeStatusItem::ShowDescription() {
    if (!ShowDescriptionOnClick) return;
    const GameItemPowerUp* powerUp = CurrentPowerUp.Get();
    UIDescriptor* descriptor = UIDescriptor::Instance();
    if (!powerUp || !descriptor) return;
    descriptor->ShowInfo(myRectTransform.Get(),
                         powerUp->ShopVariables.Description + " (" + TwoDigits(GetRemainingMinutes()) + ":" +
                             TwoDigits(GetRemainingSeconds()) + ")",
                         DescriptionShowedTime);
}

void PowerUpTimeStatusItem::OnFrame() {
    const GameItemPowerUp* powerUp = CurrentPowerUp.Get();
    if (!powerUp) return;
    remainingTime -= engine::Time::DeltaTime();
    // The stored time falls 3 s at a time, so a smaller gap is normal and is left alone to keep
    // the countdown smooth. If the stored time stands still at 57, the local clock jumps back to
    // 57 once it drops below 53.
    if (std::fabs(remainingTime - float(powerUp->RemainingDuration)) > MaxTimeDiff)
        remainingTime = float(powerUp->RemainingDuration);
    if (engine::Text* text = TimerText.Get()) {
        const int32_t minutes = GetRemainingMinutes();
        if (minutes >= 1) {
            // The text is set only when the shown number changes, not on each frame.
            if (minutes != lastRemMin) text->SetText(std::to_string(minutes) + "m");
            lastRemMin = minutes;
        } else {
            const int32_t seconds = GetRemainingSeconds();
            if (seconds != lastRemSec) text->SetText(TwoDigits(seconds));
            lastRemSec = seconds;
            // Noting the minute here makes a climb back to a full minute count as a change, so the
            // minute text is written again.
            lastRemMin = minutes;
        }
    }
    if (engine::Image* filler = Filler.Get()) {
        const float duration = float(std::max(powerUp->Duration, 1));
        // Duration is one unit: with 60, 120 s left is capped at ratio 1 and shows an empty fill,
        // while 15 s left shows 0.75. The lower bound of 1 on the duration avoids a division by
        // zero.
        filler->SetFillAmount(remainingTime < 0.f ? 1.f : 1.f - std::min(remainingTime / duration, 1.f));
    }
}

}  // namespace game
