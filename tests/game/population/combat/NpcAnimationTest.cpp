// The combat NPC's animation controller: the body's grip and velocity, the ground check, the
// landing, the animator's parameters for shooting and swinging, and a robot's smash.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/explosions/Explosion.h"
#include "game/population/combat/CombatNpcFixture.h"
#include "game/population/combat/SmartHumanoidAnimationController.h"
#include "support/TestWorld.h"

using namespace game;
using Input = SmartHumanoidAnimationController::Input;

namespace {

// Drives the animation controller directly: a test binds one to a thug still on his quiet
// controller, fills an Input and calls Move by hand, then reads the body, the collider or the
// animator. The state left by one Move carries over to the next, and several tests rely on that.
class NpcAnimationTest : public testing_support::CombatNpcWorld {
protected:
    void SetUp() override {
        CombatNpcWorld::SetUp();
        // The file must exist before Bound calls SetController, which finds it by the name
        // NpcCombat. One idle state is enough, since the tests read parameters and never the pose.
        testing_support::WriteFile(contentDir, "Animation/NpcCombat.json", R"({
            "parameters": [ { "name": "Forward", "type": "Float" }, { "name": "Turn", "type": "Float" },
                            { "name": "OnGround", "type": "Bool" }, { "name": "Strafe", "type": "Bool" },
                            { "name": "StrafeDir", "type": "Float" }, { "name": "DoMelee", "type": "Bool" },
                            { "name": "Melee", "type": "Int" }, { "name": "DoSmash", "type": "Bool" },
                            { "name": "RangedWeaponType", "type": "Int" }, { "name": "RangedWeaponShoot", "type": "Bool" },
                            { "name": "RangedWeaponRecharge", "type": "Bool" }, { "name": "ForceGet", "type": "Bool" },
                            { "name": "MeleeWeaponType", "type": "Int" }, { "name": "IsMoving", "type": "Bool" },
                            { "name": "StartInCar", "type": "Trigger" }, { "name": "DeadInCar", "type": "Bool" },
                            { "name": "VehicleType", "type": "Int" } ],
            "clips": { "Idle": { "length": 1.0, "loop": true } },
            "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })");
    }
    // A thug with an animator, and an animation controller bound to him (on an object of
    // its own, tagged as given).
    SmartHumanoidAnimationController& Bound(HumanoidNPC& npc, const std::string& tag = "Untagged") {
        // The animator is linked to the NPC, and the tag and ground mask are set, before Init, so
        // that they are in place for whatever it reads. The frame run at the end also moves the
        // thug's body, so tests set the velocity they need after this call.
        auto* animator = npc.Owner().AddComponent<engine::Animator>();
        EXPECT_TRUE(animator->SetController("NpcCombat"));
        npc.NPCAnimator.Reset(animator);
        engine::SceneObject& o = world->CreateObject("Motion");
        o.SetTag(tag);
        auto& c = *o.AddComponent<SmartHumanoidAnimationController>();
        c.GroundLayerMask = 1u;
        c.Init(&npc);
        Frames(1);
        return c;
    }
    engine::Body& BodyOf(HumanoidNPC& npc) { return *npc.NPCRigidbody.Get(); }
};

// An empty Input means standing still. The horizontal velocity of 3 and 1 must become exactly 0
// within one Move, which shows that it is cleared and not merely slowed by friction.
TEST_F(NpcAnimationTest, StandingGripsTheGroundAndMovingLetsGo) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidAnimationController& motion = Bound(npc);
    BodyOf(npc).SetVelocity(glm::vec3(3.f, 0.f, 1.f));
    motion.Move(Input{});
    EXPECT_TRUE(motion.onGround);
    EXPECT_EQ(motion.mainCollider->Material(), motion.HighFrictionMaterial);
    EXPECT_EQ(BodyOf(npc).Velocity().x, 0.f);
    EXPECT_EQ(BodyOf(npc).Velocity().z, 0.f);

    // The same controller now gets a forward move, so the high friction left by the first Move has
    // to be replaced.
    Input walk;
    walk.CamMove = glm::vec3(0.f, 0.f, 1.f);
    motion.Move(walk);
    EXPECT_EQ(motion.mainCollider->Material(), motion.ZeroFrictionMaterial);
    EXPECT_TRUE(npc.NPCAnimator->GetBool("IsMoving"));
    EXPECT_GT(npc.NPCAnimator->GetFloat("Forward"), 0.f);

    motion.DeInit();
    // The capsule is fetched from the thug himself, so the check does not depend on what the
    // controller still holds after DeInit.
    EXPECT_EQ(npc.GetComponent<engine::CapsuleCollider>()->Material(), engine::PhysicsMaterial{});
    EXPECT_TRUE(BodyOf(npc).UseGravity());
}

TEST_F(NpcAnimationTest, RisingFastTheNpcDoesNotLookForTheGround) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidAnimationController& motion = Bound(npc);
    struct Case {
        float rise;
        bool onGround;
    };
    for (const Case& c : {Case{2.5f, false}, Case{2.4f, true}}) {
        // Cleared for each case, so that a true afterwards can only come from this Move.
        motion.onGround = false;
        BodyOf(npc).SetVelocity(glm::vec3(0.f, c.rise, 0.f));
        motion.Move(Input{});
        EXPECT_EQ(motion.onGround, c.onGround) << c.rise;
    }
}

// The thug starts 0.2 above the ground, close enough for the check to find it. The callback gets
// the fall speed as a positive number: a velocity of -4 is reported as 4.
TEST_F(NpcAnimationTest, LandingCallsTheFallCallbackOnceWithTheFallSpeed) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f, 0.2f, 0.f));
    SmartHumanoidAnimationController& motion = Bound(npc);
    motion.onGround = false;
    int calls = 0;
    float speed = 0.f;
    motion.OnFallImpactCallback = [&](float s) {
        ++calls;
        speed = s;
    };
    BodyOf(npc).SetVelocity(glm::vec3(0.f, -4.f, 0.f));
    // The first Move turns onGround from false to true and reports the landing. The second finds
    // it already true and must stay silent, which keeps the count at 1.
    motion.Move(Input{});
    motion.Move(Input{});
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(speed, 4.f);
}

TEST_F(NpcAnimationTest, TheAnimatorHearsOfShotsReloadsAndSwings) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidAnimationController& motion = Bound(npc);
    engine::Animator& animator = *npc.NPCAnimator;
    struct Case {
        MeleeAttackState melee;
        RangedAttackState ranged;
        bool shoot, recharge, doMelee;
        int meleeInt;
    };
    // The order of the rows matters, as they share one animator. The first leaves
    // RangedWeaponShoot true, so the reload passes only if Move writes false again; the swing
    // comes last.
    const Case cases[] = {{MeleeAttackState::None, RangedAttackState::Shoot, true, false, false, 0},
                          {MeleeAttackState::None, RangedAttackState::Recharge, false, true, false, 0},
                          {MeleeAttackState::PunchRight1, RangedAttackState::None, false, false, true, 3}};
    for (const Case& c : cases) {
        Input in;
        in.AttackState.MeleeAttackState = c.melee;
        in.AttackState.RangedAttackState = c.ranged;
        // Only the two gun rows carry a pistol and aim. The knife is set in each row but is
        // checked only for the swing.
        in.AttackState.RangedWeaponType = c.melee == MeleeAttackState::None ? RangedWeaponType::Pistol : RangedWeaponType::None;
        in.AttackState.MeleeWeaponType = MeleeWeaponType::Knife;
        in.AttackState.Aim = c.melee == MeleeAttackState::None;
        // A full step sideways, so that StrafeDir has a value other than 0 to show; it is expected
        // to arrive as 1.
        in.InputMove = glm::vec3(1.f, 0.f, 0.f);
        motion.Move(in);
        EXPECT_EQ(animator.GetBool("DoMelee"), c.doMelee);
        EXPECT_EQ(animator.GetBool("Strafe"), in.AttackState.Aim);
        if (c.doMelee) {
            EXPECT_EQ(animator.GetInteger("Melee"), c.meleeInt);
            EXPECT_EQ(animator.GetInteger("MeleeWeaponType"), int(MeleeWeaponType::Knife));
        } else {
            // A swing leaves the gun's parameters as they were.
            EXPECT_EQ(animator.GetBool("RangedWeaponShoot"), c.shoot);
            EXPECT_EQ(animator.GetBool("RangedWeaponRecharge"), c.recharge);
            EXPECT_EQ(animator.GetInteger("RangedWeaponType"), int(RangedWeaponType::Pistol));
            EXPECT_FLOAT_EQ(animator.GetFloat("StrafeDir"), 1.f) << "the strafe amount while aiming";
        }
    }
}

// The same swing is given twice, first with nobody ahead and then with the player there, so only
// the player's presence can change the outcome. DoSmash and DoMelee must swap, never both be set.
TEST_F(NpcAnimationTest, ARobotSmashesWhenNothingStandsAheadAndPunchesThePlayer) {
    engine::SceneObject& smash = Template("Smash", [](engine::SceneObject& o) { o.AddComponent<Explosion>(); });
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidAnimationController& motion = Bound(npc, "Robot");
    // The prefab is linked after Init but before the first Move, which may already choose the
    // smash.
    motion.SmashPrefab.object.Reset(&smash);
    engine::Animator& animator = *npc.NPCAnimator;
    Input swing;
    swing.AttackState.MeleeAttackState = MeleeAttackState::PunchRight1;
    motion.Move(swing);
    EXPECT_TRUE(animator.GetBool("DoSmash"));
    EXPECT_FALSE(animator.GetBool("DoMelee"));

    engine::SceneObject& hero = world->CreateObject("HeroBody");
    hero.SetTag("Player");
    // With sides of 1 the box spans 2.5 to 3.5 in height and 1.5 to 2.5 along z, in front of the
    // thug at the origin. It has no Body, so it does not fall before the next Move.
    hero.GetTransform().SetPosition(glm::vec3(0.f, 3.f, 2.f));
    hero.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.f));
    Frames(1);
    motion.Move(swing);
    EXPECT_FALSE(animator.GetBool("DoSmash"));
    EXPECT_TRUE(animator.GetBool("DoMelee"));

    // The smash itself: a pooled explosion goes off (this scene shows none).
    engine::LogCapture log;
    // Called directly instead of waiting for the animation. The capture starts just before, so the
    // line belongs to this call, and the (Clone) in the name shows that a copy went off, not the
    // template.
    motion.Smash(npc.StatusNpc.Get(), {});
    EXPECT_TRUE(log.Contains("Explosion Smash(Clone)"));
}

// CantMove is checked before the call as well, so the later true is known to come from StartInCar.
// The 2 passed in must reach the animator unchanged as VehicleType.
TEST_F(NpcAnimationTest, SeatingPosesTheNpcAndAForcedExitHoldsItStill) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidAnimationController& motion = Bound(npc);
    EXPECT_FALSE(motion.CantMove());
    motion.StartInCar(2, true, false);
    EXPECT_EQ(npc.NPCAnimator->GetInteger("VehicleType"), 2);
    EXPECT_TRUE(motion.CantMove());
}

}  // namespace
