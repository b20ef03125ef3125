// The hero's stamina: spent by sprinting, swimming and jumping, refilled after a delay, with
// the low-stamina warning and the offer of help when it runs out.
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/progress/stats/StatBar.h"
#include "game/services/HelpfullAdsManager.h"

namespace game {

void Player::ProceedStamina() {
    CharacterStat& stamina = stats.stamina;
    const float dt = engine::Time::FixedDeltaTime();
    const float cost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;
    const AnimationController* locomotion = Locomotion();
    const float forwardAmount = locomotion ? locomotion->GetForwardAmount() : 0.f;

    StaminaRefillDelay -= dt;
    if (StaminaRefillDelay <= 0.f && !inputs.sprint && !inputs.jump && forwardAmount < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * dt);
    // Too tired to sprint: the input is dropped for this step and the bar shows what it costs.
    if (inputs.sprint && stamina.Current < cost) {
        inputs.sprint = false;
        if (CharacterStatDisplay* display = stamina.StatDisplay.Live()) display->OnChanged(cost);
    }
    if (inputs.sprint && forwardAmount > 0.f) {
        stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // Sprinting always runs forward.
    if (inputs.sprint) inputs.moveInput.y = 1.f;
    if (stamina.Current < StaminaPerJump)
        if (HelpfullAdsManager* help = HelpfullAdsManager::Instance()) help->OfferAssistance(HelpfullAdsType::Stamina, nullptr);

    engine::AudioSource* warning = StaminaAduioSource.Get();
    if (stamina.Current < 0.15f * stamina.Max) {
        if (warning && !warning->IsPlaying()) warning->Play();
        if (auto* bar = dynamic_cast<StatBar*>(stamina.StatDisplay.Live())) bar->Blink(bar->BarColor);
    } else if (warning) {
        warning->Stop();
    }
    // An energy gun's charge is the stamina: shown as its ammunition.
    if (game::WeaponController* weapons = WeaponController())
        if (auto* energy = dynamic_cast<EnergyAmmoRangedWeapon*>(weapons->CurrentWeapon()))
            weapons->UpdateAmmoText(energy);
}

void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

}  // namespace game
