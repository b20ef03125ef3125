/*
 * Applies the combo buffs to the hero or a weapon. The stacking buffs capture the original values
 * on the first stack that finds its target, write captured value plus bonus for each new stack,
 * and restore the capture when the stacks are cleared. An engaged optional, or a raised flag for
 * fall protection, marks that a run holds a change to undo. The health and experience bursts
 * override StartEffect instead and use neither stacks nor the timer.
 */
#include "game/combat/combos/ComboEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::DamageBurstCombo, "DamageBurstCombo");
ENGINE_REGISTER_COMPONENT(game::DefenceBurstCombo, "DefenceBurstCombo");
ENGINE_REGISTER_COMPONENT(game::SpeedBurstCombo, "SpeedBurstCombo");
ENGINE_REGISTER_COMPONENT(game::ImuneToFallCombo, "ImuneToFallCombo");
ENGINE_REGISTER_COMPONENT(game::HPRegenCombo, "HPRegenCombo");
ENGINE_REGISTER_COMPONENT(game::ExperienceBurstCombo, "ExperienceBurstCombo");
ENGINE_REGISTER_COMPONENT(game::EnrageCombo, "EnrageCombo");

namespace game {

namespace {

game::Player* TheHero() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions ? interactions->Player() : nullptr;
}

// base + base x stacks x percent / 100.
float Raised(float base, int32_t stacks, float percent) { return base + base * float(stacks) * percent / 100.f; }

// A melee weapon takes its damage through SetDamage; for other weapons the field is written
// directly. Both the raise and the restore go through here, so they reach the weapon the same way.
void SetWeaponDamage(Weapon& weapon, float damage) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(&weapon)) melee->SetDamage(damage);
    else weapon.Damage = damage;
}

}  // namespace

// --- damage ------------------------------------------------------------------------------

Weapon* DamageBurstCombo::LinkedWeapon() const {
    // The controller's link comes first, then a weapon on this same object. Without a controller
    // there is no weapon, even if the object has one.
    const auto* controller = Owner().GetComponent<SpecialWeaponComboController>();
    if (!controller) return nullptr;
    if (Weapon* linked = controller->LinkedWeapon.Get()) return linked;
    return Owner().GetComponent<Weapon>();
}

void DamageBurstCombo::AddStackEffect() {
    if (!capturedDamage) {
        weapon.Reset(LinkedWeapon());
        // Nothing is captured without a weapon, so the next stack looks for one again.
        if (!weapon) return;
        capturedDamage = weapon->Damage;
    }
    // Working from the captured damage keeps stacks from compounding: 20 damage at 10 percent per
    // stack becomes 22, 24, then 26.
    if (Weapon* linked = weapon.Get()) SetWeaponDamage(*linked, Raised(*capturedDamage, currStacks, DamagePercentPerStack));
}

void DamageBurstCombo::ClearStacksEffects() {
    // Without a capture nothing was changed, so clearing a buff that never took hold writes
    // nothing.
    if (Weapon* linked = weapon.Get(); linked && capturedDamage) SetWeaponDamage(*linked, *capturedDamage);
    capturedDamage.reset();
}

// --- defence -----------------------------------------------------------------------------

void DefenceBurstCombo::AddStackEffect() {
    if (!capturedDefence) {
        hero.Reset(TheHero());
        if (!hero) return;
        capturedDefence = hero->Defence;
    }
    // The bonus is added to the captured defence, not the current one, so three stacks add exactly
    // three times DefencePerStack. Changes made to the hero's defence by others during the run are
    // overwritten here and on clearing.
    if (Human* body = hero.Get()) body->Defence = *capturedDefence + DefencePerStack * float(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (Human* body = hero.Get(); body && capturedDefence) body->Defence = *capturedDefence;
    capturedDefence.reset();
}

// --- speed -------------------------------------------------------------------------------

void SpeedBurstCombo::AddStackEffect() {
    if (!captured) {
        game::Player* player = TheHero();
        locomotion.Reset(player ? player->GetComponent<AnimationController>() : nullptr);
        const AnimationController* body = locomotion.Get();
        if (!body) return;
        // All four speeds are captured together before the first write, so the restore puts back a
        // matching set.
        captured = Speeds{body->moveSpeedMultiplier, body->animSpeedMultiplier, body->airSpeed, body->ClimbingSpeed};
    }
    if (AnimationController* body = locomotion.Get()) {
        body->moveSpeedMultiplier = Raised(captured->moveSpeedMultiplier, currStacks, SpeedPercentPerStack);
        body->animSpeedMultiplier = Raised(captured->animSpeedMultiplier, currStacks, SpeedPercentPerStack);
        body->airSpeed = Raised(captured->airSpeed, currStacks, SpeedPercentPerStack);
        // A captured climbing speed of 2 with 3 stacks at 10 percent becomes 2.6.
        body->ClimbingSpeed = Raised(captured->ClimbingSpeed, currStacks, SpeedPercentPerStack);
    }
}

void SpeedBurstCombo::ClearStacksEffects() {
    if (AnimationController* body = locomotion.Get(); body && captured) {
        body->moveSpeedMultiplier = captured->moveSpeedMultiplier;
        body->animSpeedMultiplier = captured->animSpeedMultiplier;
        body->airSpeed = captured->airSpeed;
        body->ClimbingSpeed = captured->ClimbingSpeed;
    }
    captured.reset();
}

// --- fall protection ---------------------------------------------------------------------

void ImuneToFallCombo::AddStackEffect() {
    // Later stacks must not raise a protection again, because clearing releases each one just
    // once.
    if (collisionRaised || explosionRaised) return;
    hero.Reset(TheHero());
    Human* body = hero.Get();
    if (!body) return;
    if (CollisionInvul) {
        body->SetRDCollInvul(true);
        collisionRaised = true;
    }
    if (ExplosionInvul) {
        body->SetRDExpInvul(true);
        explosionRaised = true;
    }
}

void ImuneToFallCombo::ClearStacksEffects() {
    if (Human* body = hero.Get()) {
        // The flags, not the tuning fields, decide what is released, so changing CollisionInvul or
        // ExplosionInvul during a run cannot unbalance the calls.
        if (collisionRaised) body->SetRDCollInvul(false);
        if (explosionRaised) body->SetRDExpInvul(false);
    }
    collisionRaised = explosionRaised = false;
}

// --- one-off bursts ----------------------------------------------------------------------

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    // The value is a fraction of maximum health: 0.05 per kill at a combo of 3 gives 0.15, or 15
    // points for a maximum of 100. With a cap of 0.5, combos above 10 heal no more.
    const float value = std::min(PerKillHPRegen * float(comboInfo.ComboMultiplier), MaxAdditionalHPRegen);
    if (game::Player* hero = TheHero()) hero->Health.Current += value * hero->Health.Max;
    if (DebugLog) engine::Log::Info("HP regen combo: " + std::to_string(value));
}

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    // At 0.05 per kill, a combo of 4 gives 0.2, so a victim worth 50 experience logs 10. The
    // victim may be gone by now, hence the null test before logging.
    const float factor = std::min(PerKillExpMult * float(comboInfo.ComboMultiplier), MaxAdditionalExpMult);
    const HitEntity* victim = comboInfo.LastVictim.Get();
    if (DebugLog && GameManager::ShowDebugs && victim)
        engine::Log::Info("Experience burst combo: " + std::to_string(factor * victim->ExperienceForAKill));
}

}  // namespace game
