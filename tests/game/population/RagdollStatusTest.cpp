/*
 * Drives the ragdoll that stands in for a knocked-down body: how hits and impacts on its bones
 * reach its status and its owner, how it floats once drowned, and how it gets up and hands the
 * body back. KnockDown() takes a ragdoll from the pool, switches the owner off and gives his
 * health, defence and faction to the bridge. The tests then strike a bone, the status or the
 * bridge directly and let time run. The bridge goes from Ragdolled through BlendToAnim to
 * Animated, and some tests set that state by hand to reach one case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/CombatWorld.h"
#include "game/player/body/ApplyForceToRagdoll.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollDrowning.h"

using namespace game;

namespace {

// A lying ragdoll: an animator on the root, jointless bones with bodies (named as the status
// knows them, and one it does not), and the bridge with the status under the hips.
class RagdollStatusTest : public testing_support::CombatWorld {
protected:
    // Plain pointers into a ragdoll that belongs to the pool. They serve only as long as that
    // ragdoll does.
    struct Lying {
        engine::SceneObject* root = nullptr;
        RagdollWakeUper* bridge = nullptr;
        RagdollStatus* status = nullptr;
        // Inactive bones are searched too, so a bone is still found after the ragdoll has been
        // switched off. A name without a body gives nullptr, which the callers do not check.
        engine::Body* Bone(const std::string& name) const {
            for (engine::Body* body : root->GetComponentsInChildren<engine::Body>(true))
                if (body->Owner().Name() == name) return body;
            return nullptr;
        }
    };

    engine::SceneObject& Bone(const char* name, engine::Transform& parent, glm::vec3 local) {
        engine::SceneObject& bone = world->CreateObject(name);
        bone.GetTransform().SetParent(&parent, false);
        bone.GetTransform().SetLocalPosition(local);
        bone.AddComponent<engine::SphereCollider>();
        auto* body = bone.AddComponent<engine::Body>();
        // Without gravity a bone moves only by what the test does to it, so velocities can be
        // compared with exact numbers.
        body->SetUseGravity(false);
        return bone;
    }

    // A ragdoll at `where` standing for `owner`, with the owner switched off as a knock-down
    // leaves it.
    Lying KnockDown(HitEntity& owner, glm::vec3 where = glm::vec3(0, 50, 0)) {
        // The template is built on the first knock-down and shared by the later ones of the same
        // test.
        if (!ragdoll) ragdoll = &RagdollWithBridge();
        Lying l;
        l.root = pool->GetFromPool(ragdoll, where, glm::quat(1.f, 0.f, 0.f, 0.f));
        l.bridge = l.root->GetComponentInChildren<RagdollWakeUper>();
        l.status = l.bridge->GetComponent<RagdollStatus>();
        owner.Owner().SetActive(false);
        // The maximum goes before the current health here, while Health.Setup() takes the current
        // value first.
        l.bridge->Init(&owner.Owner(), owner.Health.Max, owner.Health.Current, owner.Defence, owner.Faction);
        return l;
    }
    engine::SceneObject& RagdollWithBridge() {
        engine::SceneObject& root = world->CreateObject("Ragdoll");
        // The root is off while it is put together, so nothing on it starts before its bones and
        // bridge are there.
        root.SetActive(false);
        root.AddComponent<engine::Animator>();
        engine::SceneObject& hips = Bone("hips", root.GetTransform(), glm::vec3(0, 1, 0));
        Bone("chest", hips.GetTransform(), glm::vec3(0, 0.5f, 0));
        Bone("head", hips.GetTransform(), glm::vec3(0, 1, 0));
        Bone("shin.L", hips.GetTransform(), glm::vec3(0.2f, -0.5f, 0));
        Bone("tail", hips.GetTransform(), glm::vec3(0, 0, -0.5f));
        engine::SceneObject& bridge = world->CreateObject("WakeUp");
        bridge.GetTransform().SetParent(&hips.GetTransform(), false);
        auto* wakeUper = bridge.AddComponent<RagdollWakeUper>();
        wakeUper->BlendTime = 0.5f;
        // The two clip lengths differ on purpose of the checks: the moment of the hand-back tells
        // which clip was picked.
        wakeUper->WakeUpFromBackAnimationLength = 2.f;
        wakeUper->WakeUpFromChestAnimLength = 3.f;
        bridge.AddComponent<RagdollStatus>();
        // The root becomes a template only when the whole tree hangs under it, so each ragdoll
        // from the pool has all the bones and the bridge.
        world->ConvertToTemplate(root);
        return root;
    }
    engine::SceneObject* ragdoll = nullptr;

    // A collision of the bone with `other` closing at `speed` along the contact normal.
    struct Impact {
        // The collision keeps only a view of this contact, so the two have to live together. A
        // copied Impact would still look at the contact of the first one.
        engine::ContactPoint contact;
        engine::Collision collision;
        Impact(engine::SceneObject& other, float speed) {
            contact.point = glm::vec3(0, 1, 0);
            // Normal and velocity both lie along y, so the whole of `speed` counts as closing
            // speed. A negative one means the two move apart.
            contact.normal = glm::vec3(0, 1, 0);
            collision.collider = other.GetComponent<engine::Collider>();
            collision.object = &other;
            collision.transform = &other.GetTransform();
            collision.relativeVelocity = glm::vec3(0, speed, 0);
            collision.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        }
    };
    // The layer is what tells a car from the ground in the impact cases, and the collider is what
    // Impact takes from the object.
    engine::SceneObject& Thing(const char* name, int layer) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>();
        return o;
    }
};

TEST_F(RagdollStatusTest, TheNamedBonesGetReceiversAndTheHeadCountsFiveTimes) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    ASSERT_EQ(l.status->damageRecievers.size(), 4u) << "hips, chest, head, shin.L; not the tail";
    // The owner decides this limit: an NPC gets this value, the hero the player's one.
    EXPECT_EQ(l.status->canNotWakeUpSpeed, RagdollStatus::CanNotWakeUpSpeedNpc);
    for (const auto& ref : l.status->damageRecievers) {
        RagdollDamageReciever* r = ref.Get();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->RdStatus.Get(), l.status);
        EXPECT_EQ(r->Faction, Faction::Civilian);
        EXPECT_EQ(r->rootParent.Get(), &l.root->GetTransform());
        EXPECT_FLOAT_EQ(r->DamageMultiplier, r->Owner().Name() == "head" ? 5.f : 1.f) << r->Owner().Name();
    }
    EXPECT_EQ(l.Bone("tail")->Owner().GetComponent<RagdollDamageReciever>(), nullptr);

    // Set up again (a pooled ragdoll): the receivers are reused, not doubled.
    l.status->DeInit();
    EXPECT_TRUE(l.status->damageRecievers.empty());
    EXPECT_FALSE(registry.IsLivingRagdoll(*l.status));
    // The list is emptied at once, but the receivers themselves leave the bones only when the
    // frame ends. Without this frame the look at the head would still find one.
    Frames(1);
    EXPECT_EQ(l.Bone("head")->Owner().GetComponent<RagdollDamageReciever>(), nullptr) << "taken off at the end";
    // The status is set up directly here, without the bridge, as a second use of the same ragdoll.
    l.status->Init(100.f, 100.f, Defence{}, l.root, Faction::Civilian);
    EXPECT_EQ(l.status->damageRecievers.size(), 4u);
    EXPECT_TRUE(registry.IsLivingRagdoll(*l.status));
}

TEST_F(RagdollStatusTest, AHeadshotHurtsFiveTimesButPushesByTheCappedDamage) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    // With the usual 100 health this hit would kill, so the walker gets 500 before the knock-down
    // passes it on.
    npc.Health.Setup(500.f, 500.f);
    Lying l = KnockDown(npc);
    RagdollDamageReciever* head = l.Bone("head")->Owner().GetComponent<RagdollDamageReciever>();
    head->OnHit(DamageType::Bullet, nullptr, 20.f, glm::vec3(0.f), glm::vec3(2, 0, 0), 0.f);
    // The head multiplies 20 by 5, so 100 comes off 500. LastDamage holds the multiplied value as
    // well.
    EXPECT_FLOAT_EQ(l.status->Health.Current, 400.f);
    EXPECT_FLOAT_EQ(l.status->LastDamage, 100.f);
    // The struck bone leaves at 1.125, one and a half times the 0.75 that the other bodies get.
    EXPECT_NEAR(l.Bone("head")->Velocity().x, 0.75f * 1.5f, 1e-4f) << "the hit bone";
    EXPECT_NEAR(l.Bone("chest")->Velocity().x, 0.75f, 1e-4f);
    // The tail has no receiver, yet it is pushed like the rest, because the push goes to bodies
    // and not to receivers.
    EXPECT_NEAR(l.Bone("tail")->Velocity().x, 0.75f, 1e-4f) << "every body of the ragdoll";
}

TEST_F(RagdollStatusTest, ImpactsHurtOverSixAndTheGroundOnlyWhileLimp) {
    struct Case {
        const char* what;
        const char* layer;
        float speed;
        RagdollState state;
        float damage;
    };
    // The damage equals the speed, whatever its sign, and 5.9 falls below the limit of 6. The last
    // three rows show that ground and walls are left out once the body is getting up, since it
    // then touches them all the time.
    const Case cases[] = {
        {"a car at 8", "Default", 8.f, RagdollState::Ragdolled, 8.f},
        {"a car at 5.9", "Default", 5.9f, RagdollState::Ragdolled, 0.f},
        {"a car moving apart at 8", "Default", -8.f, RagdollState::Ragdolled, 8.f},
        {"the ground while limp", "Terrain", 7.f, RagdollState::Ragdolled, 7.f},
        {"the ground while getting up", "Terrain", 7.f, RagdollState::BlendToAnim, 0.f},
        {"a wall while getting up", "SimpleStaticObject", 7.f, RagdollState::BlendToAnim, 0.f},
    };
    for (const Case& c : cases) {
        BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
        Lying l = KnockDown(npc);
        // The state is set by hand, so the impact meets the ragdoll in that state without waiting
        // for it to get up.
        l.bridge->CurrentState = c.state;
        engine::SceneObject& other = Thing("Other", engine::Layers::NameToLayer(c.layer));
        Impact impact(other, c.speed);
        l.Bone("chest")->Owner().GetComponent<RagdollDamageReciever>()->OnCollisionBegin(impact.collision);
        EXPECT_FLOAT_EQ(l.status->Health.Current, 100.f - c.damage) << c.what;
        // Where no damage is due, the type of the last damage says nothing about this impact and
        // is not looked at.
        if (c.damage > 0.f) {
            EXPECT_EQ(l.status->LastDamageType, DamageType::Collision) << c.what;
        }
    }
}

TEST_F(RagdollStatusTest, ItsOwnBonesNeverHurtIt) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    // At 20 the impact is far over the limit of 6, so only the fact that the shin belongs to the
    // same ragdoll can keep the health whole.
    Impact impact(l.Bone("shin.L")->Owner(), 20.f);
    l.Bone("chest")->Owner().GetComponent<RagdollDamageReciever>()->OnCollisionBegin(impact.collision);
    EXPECT_FLOAT_EQ(l.status->Health.Current, 100.f);
}

TEST_F(RagdollStatusTest, TheHerosDamageReachesHimAndAnNpcFallsLimpAgain) {
    Human& hero = Hero();
    Lying heroRagdoll = KnockDown(hero);
    EXPECT_EQ(heroRagdoll.status->canNotWakeUpSpeed, RagdollStatus::CanNotWakeUpSpeedPlayer);
    engine::LogCapture log;
    heroRagdoll.status->OnHit(DamageType::Bullet, nullptr, 15.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    // The hero loses the 15 at once, although his own object is switched off while the ragdoll
    // stands in for him.
    EXPECT_FLOAT_EQ(hero.Health.Current, 85.f);
    EXPECT_TRUE(log.Contains("Player is getting damage"));

    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    // Animated stands for the get-up clip being played, the state in which a hit can throw the
    // body down again.
    l.bridge->CurrentState = RagdollState::Animated;
    l.status->OnHit(DamageType::Bullet, nullptr, 15.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::Ragdolled);
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.f) << "an NPC's ragdoll keeps its own health";
}

TEST_F(RagdollStatusTest, AKilledRagdollKillsItsOwnerByTheLastAttacker) {
    BaseStatusNPC& killer = Npc("Thug", Faction::Gang, glm::vec3(5, 0, 0));
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    l.status->KilledByAbillity = WeaponNameList::None;
    // 500 is far more than the 100 health. The death has to pass from the status to the
    // switched-off owner, together with the attacker, or the kill would be credited to nobody.
    l.status->OnHit(DamageType::Bullet, &killer, 500.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_TRUE(l.status->Dead);
    EXPECT_TRUE(npc.Dead);
    EXPECT_EQ(npc.LastHitOwner.Get(), &killer);
    EXPECT_FALSE(registry.IsLivingRagdoll(*l.status)) << "the ragdoll ended for good";
}

TEST_F(RagdollStatusTest, TheBodyGetsUpOnceItRestsAndNotWhileItMoves) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    // One bone on the move is enough to keep the whole body down, even with all the others at
    // rest.
    l.Bone("head")->SetVelocity(glm::vec3(0, 0, 0.2f));  // faster than 0.1
    Seconds(1.5f);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::Ragdolled) << "still moving";
    l.Bone("head")->SetVelocity(glm::vec3(0.f));
    // Nothing calls the bridge here. The status makes its own checks as time runs, and one second
    // is enough for a check to find the body still.
    Seconds(1.f);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::BlendToAnim);
}

TEST_F(RagdollStatusTest, ADrownedRagdollFloatsWhileSeenAndGoesOnceHidden) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Human& hero = Hero(glm::vec3(0, 0, 0));
    (void)hero;
    // The hips sit 1 m above the root, so they start at y = -5, 3 m below the water at -2.
    Lying l = KnockDown(npc, glm::vec3(20, -6, 0));
    l.status->Drowning(-2.f, 1.f);
    EXPECT_TRUE(l.status->Dead);
    // Drowning adds the floating to the hips, the bone that carries the others along.
    auto* floating = l.Bone("hips")->Owner().GetComponent<RagdollDrowning>();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isInit);
    EXPECT_FLOAT_EQ(floating->waterHight, -2.f);

    // A step in sight: the hips rise towards the water and drift no faster than 0.5.
    l.Bone("hips")->SetVelocity(glm::vec3(3, 0, -3));
    const float before = l.Bone("hips")->GetTransform().Position().y;
    Frames(1, 0.02f);
    EXPECT_GT(l.Bone("hips")->GetTransform().Position().y, before);
    EXPECT_LE(std::abs(l.Bone("hips")->Velocity().x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(l.Bone("hips")->Velocity().z), 0.5f + 1e-4f);
    EXPECT_TRUE(l.root->ActiveSelf());

    // A wall between the hero and the ragdoll: back to the pool (switched off) at once.
    engine::SceneObject& wall = Thing("Wall", 0);
    wall.GetTransform().SetPosition(glm::vec3(10, -1, 0));
    wall.GetComponent<engine::BoxCollider>()->SetSize(glm::vec3(1, 20, 20));
    // The mask takes in every layer, so the wall on layer 0 counts as something that blocks the
    // view.
    players->PlayerSignlineMask = engine::Layers::kAll;
    // The wall was moved outside a physics step. Without this the sight test could still meet it
    // at its old place.
    engine::PhysicsWorld::Of(*world)->SyncTransforms();
    // Calling the step by hand shows that the first one without sight is enough.
    floating->OnPhysicsStep();
    EXPECT_FALSE(l.root->ActiveSelf());
}

// --- getting up ----------------------------------------------------------------------------

TEST_F(RagdollStatusTest, TheBlendGoesFromTheRagdollToTheAnimationOverBlendTime) {
    Human& hero = Hero();
    Lying l = KnockDown(hero);
    const double start = engine::Time::GameTime();
    l.bridge->SetRagdollWakeUpStatus(true);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::BlendToAnim);
    struct Step {
        float at;
        // After the alignment the weight is 1 - (t - 0.05) / 0.5. At 0.30 s that is 1 - 0.25 / 0.5
        // = 0.5, and at 0.54 s it is 0.02.
        float weight;
    };
    // 0.05 s of alignment, then 0.5 s of blend.
    for (const Step s : {Step{0.04f, 1.f}, Step{0.30f, 0.5f}, Step{0.54f, 0.02f}}) {
        while (engine::Time::GameTime() - start < double(s.at) - 1e-4) Frames(1, 0.01f);
        // A frame of 0.01 s changes the weight by 0.02, so the tolerance lets the clock be one
        // frame off and no more.
        EXPECT_NEAR(l.bridge->BlendWeight(), s.weight, 0.021f) << "at " << s.at;
        EXPECT_EQ(l.bridge->CurrentState, RagdollState::BlendToAnim) << "at " << s.at;
    }
    // These two frames lead from 0.54 s to 0.56 s, past the end of the blend at 0.55 s. The weight
    // must then be exactly 0, not merely small.
    Frames(2, 0.01f);
    EXPECT_EQ(l.bridge->BlendWeight(), 0.f);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::Animated);
}

TEST_F(RagdollStatusTest, HowTheBodyLiesPicksTheGetUpAndItsLength) {
    struct Case {
        const char* what;
        // Turning by -90 degrees about x brings the forward axis (0, 0, 1) to (0, 1, 0), so the
        // body faces the sky. +90 degrees brings it to the ground.
        glm::quat hips;
        // Seconds from the end of the blend to the hand-back, equal to the clip length set on the
        // template.
        float handBack;
    };
    const Case cases[] = {
        {"face up", glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)), 2.f},
        {"face down", glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)), 3.f},
    };
    for (const Case& c : cases) {
        Human& hero = Hero();
        hero.Health.Setup(60.f, 100.f);
        Lying l = KnockDown(hero);
        l.Bone("hips")->GetTransform().SetRotation(c.hips);
        engine::Animator* animator = l.root->GetComponent<engine::Animator>();
        l.bridge->SetRagdollWakeUpStatus(true);
        EXPECT_TRUE(animator->Enabled()) << c.what;
        // The ragdoll's 40 differs from the hero's 60, so the value found on him afterwards shows
        // whose health won.
        l.status->Health.Setup(40.f, 100.f);
        // Alignment and blend take 0.55 s together, so this ends about 0.05 s into the clip.
        Seconds(0.6f);
        EXPECT_EQ(l.bridge->CurrentState, RagdollState::Animated) << c.what;
        // Face up, this runs the clip to about 1.95 s of its 2 s, and the 0.2 s further on take it
        // to about 2.15 s. The hand-back is caught between the two.
        Seconds(c.handBack - 0.1f);
        EXPECT_FALSE(hero.Owner().ActiveSelf()) << c.what << ": the clip still plays";
        Seconds(0.2f);
        EXPECT_EQ(l.bridge->MainObject(), nullptr) << c.what;
        EXPECT_TRUE(hero.Owner().ActiveSelf()) << c.what;
        EXPECT_FLOAT_EQ(hero.Health.Current, 40.f) << c.what << ": the ragdoll's health is handed back";
        EXPECT_EQ(hero.CurrentRagdoll(), nullptr) << c.what;
        world->Destroy(&hero.Owner());
        // The frame lets the destroyed hero go before the next case makes another.
        Frames(1);
    }
}

TEST_F(RagdollStatusTest, ARagdollGoingOffDuringTheGetUpClipHandsTheBodyBack) {
    Human& hero = Hero();
    hero.Health.Setup(60.f, 100.f);
    Lying l = KnockDown(hero);
    l.bridge->SetRagdollWakeUpStatus(true);
    l.status->Health.Setup(40.f, 100.f);
    Seconds(0.6f);
    ASSERT_EQ(l.bridge->CurrentState, RagdollState::Animated);
    ASSERT_FALSE(hero.Owner().ActiveSelf());
    // The clip has at least 2 s to run, so a hand-back now can come only from the ragdoll being
    // switched off.
    l.root->SetActive(false);
    EXPECT_TRUE(hero.Owner().ActiveSelf()) << "the hand-back comes at once";
    EXPECT_EQ(l.bridge->MainObject(), nullptr);
    EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(hero.Health.Current, 40.f);
    // Back on and past the clip's end: nothing is handed back a second time.
    hero.Health.Setup(70.f, 100.f);
    l.root->SetActive(true);
    // This outlasts even the longer clip of 3 s, so a timer left over from the first get-up would
    // have fired.
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(hero.Health.Current, 70.f);
    EXPECT_TRUE(hero.Owner().ActiveSelf());
}

TEST_F(RagdollStatusTest, WrongStateCallsAreIgnored) {
    Human& hero = Hero();
    Lying l = KnockDown(hero);
    l.bridge->SetRagdollWakeUpStatus(false);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::Ragdolled) << "limp already";
    l.bridge->SetRagdollWakeUpStatus(true);
    const float began = l.bridge->rdEndTime;
    // The clock has to move on, or a blend begun again would carry the same time and go unseen.
    Frames(1);
    l.bridge->SetRagdollWakeUpStatus(true);
    EXPECT_EQ(l.bridge->rdEndTime, began) << "a blend is not begun twice";
    l.bridge->SetRagdollWakeUpStatus(false);
    EXPECT_EQ(l.bridge->CurrentState, RagdollState::BlendToAnim) << "falling limp only once the clip plays";
}

TEST_F(RagdollStatusTest, AHeroStillTumblingAfterEightSecondsIsForcedFree) {
    Human& hero = Hero();
    Lying l = KnockDown(hero);
    l.status->StopAllRoutines();  // the calls below stand for the status's own checks
    // A heavy thing lies on him.
    engine::SceneObject& crate = world->CreateObject("Crate");
    crate.SetLayer(engine::Layers::NameToLayer("BigDynamic"));
    // The crate lies 2 m along +x from the bridge, so a push away from the body shows as a
    // positive x velocity.
    crate.GetTransform().SetPosition(l.bridge->GetTransform().Position() + glm::vec3(2, 0, 0));
    crate.AddComponent<engine::BoxCollider>();
    auto* crateBody = crate.AddComponent<engine::Body>();
    crateBody->SetUseGravity(false);
    // A limb bent by 90 degrees gives the relaxing something to halve.
    l.Bone("shin.L")->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
    engine::PhysicsWorld::Of(*world)->SyncTransforms();

    // 7.9 s and then 0.2 s more put one try on each side of the eight seconds.
    Seconds(7.9f);
    l.bridge->TryWakeup();
    EXPECT_FLOAT_EQ(hero.Health.Current, 100.f) << "7.9 s: nothing yet";
    Seconds(0.2f);
    l.bridge->TryWakeup();
    // Being forced free costs 10 health, taken from the hero and from his ragdoll alike, so the
    // two stay equal.
    EXPECT_FLOAT_EQ(hero.Health.Current, 90.f);
    EXPECT_FLOAT_EQ(l.status->Health.Current, 90.f);
    // The rotation is read before the next frame, so it is the work of the try itself and not of
    // the physics step.
    const glm::quat relaxed = l.Bone("shin.L")->GetTransform().LocalRotation();
    Frames(1, 0.02f);
    EXPECT_GT(crateBody->Velocity().x, 0.f) << "pushed away";
    const float angle = glm::degrees(glm::angle(relaxed));
    EXPECT_NEAR(angle, 45.f, 0.1f) << "the limbs relax halfway";
    // The limb is put back to its 45 degrees, in case the frame has moved it. A second relaxing
    // would then show as 22.5.
    l.Bone("shin.L")->GetTransform().SetLocalRotation(relaxed);
    l.bridge->TryWakeup();
    EXPECT_NEAR(glm::degrees(glm::angle(l.Bone("shin.L")->GetTransform().LocalRotation())), 45.f, 0.1f)
        << "only every 2.5 s";
}

TEST_F(RagdollStatusTest, AnNpcsRagdollIsNeverForcedFree) {
    BaseStatusNPC& npc = Npc("Walker", Faction::Civilian, glm::vec3(0.f));
    Lying l = KnockDown(npc);
    // The same 8.1 s cost the hero 10 health in the test above, while here the health must stay
    // whole.
    Seconds(8.1f);
    l.bridge->TryWakeup();
    EXPECT_FLOAT_EQ(l.status->Health.Current, 100.f);
}

TEST_F(RagdollStatusTest, AForceGoesToEveryBodyOfTheRagdoll) {
    engine::SceneObject& root = world->CreateObject("Ragdoll");
    engine::SceneObject& a = Bone("a", root.GetTransform(), glm::vec3(0.f));
    // This bone hangs under the first one and not under the root, so the force has to go down the
    // whole tree to reach it.
    engine::SceneObject& b = Bone("b", a.GetTransform(), glm::vec3(0, 1, 0));
    auto* push = root.AddComponent<ApplyForceToRagdoll>();
    engine::LogCapture log;
    push->AddForce();
    EXPECT_TRUE(log.Contains("ADding force"));
    for (engine::SceneObject* o : {&a, &b}) {
        engine::Body* body = o->GetComponent<engine::Body>();
        // The force works as an impulse of 10 along -x, divided by each body's own mass: a body of
        // mass 2 would leave at -5.
        EXPECT_NEAR(body->Velocity().x, -10.f / body->Mass(), 1e-4f);
    }
}

}  // namespace
