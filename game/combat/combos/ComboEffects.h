#pragma once
// The combo buffs. Each takes the hero's values (or its linked weapon's damage) when its first
// stack starts, applies its change for the stack count as stacks are added, and puts the
// taken values back when its stacks are cleared, so an upgrade bought between two runs of a
// buff is kept. The health regeneration and experience bursts act once when started.

#include <optional>

#include "game/combat/combos/BaseComboEffect.h"
#include "game/player/body/Defence.h"

namespace game {

class AnimationController;
class Human;
class Weapon;

// The linked weapon's damage + damage x stacks x percent / 100.
class DamageBurstCombo : public BaseComboEffect {
public:
    float DamagePercentPerStack = 10.f;

    // The weapon linked by the combo controller on this object.
    Weapon* LinkedWeapon() const;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("DamagePercentPerStack", &DamageBurstCombo::DamagePercentPerStack);
    }

private:
    engine::Ref<Weapon> weapon;
    std::optional<float> capturedDamage;
};

// The hero's defence + DefencePerStack x stacks.
class DefenceBurstCombo : public BaseComboEffect {
public:
    game::Defence DefencePerStack;

    void AddStackEffect() override;
    void ClearStacksEffects() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("DefencePerStack", &DefenceBurstCombo::DefencePerStack);
    }

private:
    engine::Ref<Human> hero;
    std::optional<game::Defence> capturedDefence;
};

// The hero's movement and animation speed multipliers, air speed and climbing speed, each +
// itself x stacks x percent / 100.
class SpeedBurstCombo : public BaseComboEffect {
public:
    float SpeedPercentPerStack = 10.f;

    void AddStackEffect() override;
    void ClearStacksEffects() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("SpeedPercentPerStack", &SpeedBurstCombo::SpeedPercentPerStack);
    }

private:
    struct Speeds {
        float moveSpeedMultiplier, animSpeedMultiplier, airSpeed, ClimbingSpeed;
    };
    engine::Ref<AnimationController> locomotion;
    std::optional<Speeds> captured;
};

// Keeps the hero out of the ragdoll on collisions and/or explosions while it runs. Each
// protection is raised once when the buff starts and released once when it ends, so other
// causes holding the same protection keep it.
class ImuneToFallCombo : public BaseComboEffect {
public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;

    void AddStackEffect() override;
    void ClearStacksEffects() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("CollisionInvul", &ImuneToFallCombo::CollisionInvul);
        v.Field("ExplosionInvul", &ImuneToFallCombo::ExplosionInvul);
    }

private:
    engine::Ref<Human> hero;
    bool collisionRaised = false;
    bool explosionRaised = false;
};

// Heals min(PerKillHPRegen x combo count, MaxAdditionalHPRegen) of the hero's maximum health.
class HPRegenCombo : public BaseComboEffect {
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("PerKillHPRegen", &HPRegenCombo::PerKillHPRegen);
        v.Field("MaxAdditionalHPRegen", &HPRegenCombo::MaxAdditionalHPRegen);
    }
};

// Works out min(PerKillExpMult x combo count, MaxAdditionalExpMult) of the last victim's
// experience as a bonus and logs it; no experience is granted.
class ExperienceBurstCombo : public BaseComboEffect {
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.f;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboEffect::DescribeFields(v);
        v.Field("PerKillExpMult", &ExperienceBurstCombo::PerKillExpMult);
        v.Field("MaxAdditionalExpMult", &ExperienceBurstCombo::MaxAdditionalExpMult);
    }
};

// Only its visual.
class EnrageCombo : public BaseComboEffect {};

}  // namespace game
