#pragma once
// The hero's abilities, each a switch on his locomotion or on the hero himself: flight (one of
// two flight immunities, or super-flight with its button), the rope (in flight, or on foot with
// its button), the super kick, superhero landings (or their explosion) and wall climbing.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/progress/catalogue/GameItemAbility.h"

namespace game {

class GameItemFly : public GameItemAbility {
public:
    engine::Ref<engine::SceneObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

    // Exactly one of: the explosion immunity in flight, else the collision immunity, else
    // super-flight with its button.
    void Enable() override;
    // The same one off, then the locomotion and the hero's move state are reset.
    void Disable() override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItemAbility::DescribeFields(v);
        v.Field("FlyButton", &GameItemFly::FlyButton);
        v.Field("ExplosionInvulnerInFly", &GameItemFly::ExplosionInvulnerInFly);
        v.Field("CollisionInvulnerInFly", &GameItemFly::CollisionInvulnerInFly);
    }

private:
    void Switch(bool on);
};

class GameItemRope : public GameItemAbility {
public:
    engine::Ref<engine::SceneObject> ShotRopeButton;
    // The rope while flying; otherwise the rope on foot with its button.
    bool UseInFly = false;

    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    template <class V>
    static void DescribeFields(V& v) {
        GameItemAbility::DescribeFields(v);
        v.Field("ShotRopeButton", &GameItemRope::ShotRopeButton);
        v.Field("UseInFly", &GameItemRope::UseInFly);
    }

private:
    void Switch(bool on);
};

class GameItemSuperKick : public GameItemAbility {
public:
    engine::Ref<engine::SceneObject> KickButton;

    // The super kick under the hero and its button.
    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    template <class V>
    static void DescribeFields(V& v) {
        GameItemAbility::DescribeFields(v);
        v.Field("KickButton", &GameItemSuperKick::KickButton);
    }

private:
    void Switch(bool on);
};

class GameItemSuperLanding : public GameItemAbility {
public:
    // The landing's explosion; otherwise the superhero landings themselves.
    bool SuperLandingExplosion = false;

    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    template <class V>
    static void DescribeFields(V& v) {
        GameItemAbility::DescribeFields(v);
        v.Field("SuperLandingExplosion", &GameItemSuperLanding::SuperLandingExplosion);
    }

private:
    void Switch(bool on);
};

class GameItemWallClimb : public GameItemAbility {
public:
    // Climbing walls on; off also resets the locomotion.
    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    template <class V>
    static void DescribeFields(V& v) {
        GameItemAbility::DescribeFields(v);
    }

private:
    void Switch(bool on);
};

}  // namespace game
