/*
 * Registers itself as the scene's splash and sets the image's alpha from the remaining timeout
 * each frame.
 */
#include "game/combat/sfx/BloodScreenSplash.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::BloodScreenSplash, "BloodScreenSplash");

namespace game {

void BloodScreenSplash::OnCreate() {
    instance.Reset(this);
    bloodTexture.Reset(GetComponent<engine::Image>());
}

void BloodScreenSplash::OnFrame() {
    if (engine::Image* image = bloodTexture.Get()) {
        // With the default fields, 0.25 s left gives a share of 0.25 and an alpha of 0.125; a
        // timeout below zero clamps to 0.
        const float share = FadeoutTimer != 0.f ? std::clamp(timeout / FadeoutTimer, 0.f, 1.f) : 0.f;
        engine::Color colour = image->GetColor();
        colour.a = share * MaxAlpha;
        image->SetColor(colour);
    }
    timeout -= engine::Time::DeltaTime();
}

}  // namespace game
