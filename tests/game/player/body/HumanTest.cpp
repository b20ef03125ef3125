/*
 * Tests how a person's body reacts to knocks, hits, drowning, fast travel and death, and how the
 * animated body gives way to a ragdoll. Most tests build a Human with the fixture's Body(), set
 * its public fields or call one method, then read back health, CurrentRagdoll() and whether the
 * body's object is still active. In a successful swap the ragdoll appears and the body's own
 * object is switched off; later the ragdoll returns to the pool or, for the hero, is merely
 * switched off. World, pool, registry and ragdoll template are shared through the fixture, so
 * looping tests destroy their bodies between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/CombatWorld.h"
#include "game/player/body/GameStat.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerDieManager.h"

using namespace game;

namespace {

// Stands for a boat: bodies are not knocked down by boats.
class Boat : public engine::Component {};

// Adds what a collision test needs on top of the combat fixture: another object with a collider
// and a hand-made collision report, so OnCollisionBegin can be called directly without running the
// physics.
class HumanTest : public testing_support::CombatWorld {
protected:
    // A collision seen by `body`: the other party's velocity relative to the body, one contact
    // whose normal points at the body.
    struct Knock {
        glm::vec3 relativeVelocity;
        glm::vec3 normal;
        engine::SceneObject* other;
        engine::ContactPoint contact;
        engine::Collision collision;
        // The span in collision.contacts points at this object's own contact member, so a Knock
        // must outlive the call that reads it, and a copy would still refer to the original's
        // contact. The other object needs its collider before this runs, because the pointer is
        // looked up here once.
        Knock(glm::vec3 v, glm::vec3 n, engine::SceneObject& o) : relativeVelocity(v), normal(n), other(&o) {
            contact.point = glm::vec3(0, 1, 0);
            contact.normal = n;
            collision.collider = o.GetComponent<engine::Collider>();
            collision.object = &o;
            collision.transform = &o.GetTransform();
            collision.relativeVelocity = v;
            collision.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        }
    };
    // The box collider is added here because Knock looks it up on the object it is given.
    engine::SceneObject& Thing(const char* name, int layer = 0) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>();
        return o;
    }
};

// --- collisions -------------------------------------------------------------------------

TEST_F(HumanTest, HardKnocksHurtAndKnockTheBodyDown) {
    // The body faces +z; the normal points from the other party at the body.
    struct Case {
        const char* what;
        glm::vec3 velocity;
        int layer;
        bool boat;
        float damage;  // 0: nothing happens
    };
    const int bigDynamic = engine::Layers::NameToLayer("BigDynamic");
    // The speed is weighted first and compared with the threshold afterwards. Head-on, 9 becomes 9
    // * 2 = 18, and from a heavy object 6 becomes 6 * 3 = 18, so both hurt, although a plain 9
    // from the side does nothing. The weighted speed is also the damage, which leaves 100 - 18 =
    // 82 health. The sign along the normal does not matter, and a boat cancels even a 20.
    const Case cases[] = {
        {"9 from the side", glm::vec3(9, 0, 0), 0, false, 0.f},
        {"9 head-on counts twice", glm::vec3(0, 0, 9), 0, false, 18.f},
        {"6 from a heavy object counts three times", glm::vec3(6, 0, 0), bigDynamic, false, 18.f},
        {"a knock against the normal hurts as much", glm::vec3(-18, 0, 0), 0, false, 18.f},
        {"20 from a boat", glm::vec3(20, 0, 0), 0, true, 0.f},
    };
    for (const Case& c : cases) {
        Human& body = Body("Body", glm::vec3(0.f));
        engine::SceneObject& other = Thing("Other", c.layer);
        if (c.boat) other.AddComponent<Boat>();
        // The normal lies on the axis of the velocity, so the whole speed counts as impact and
        // none of it as sliding. It stays positive for the -18 case, which is what makes that
        // knock run against the normal.
        const glm::vec3 normal = c.velocity.z != 0.f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        Knock knock(c.velocity, normal, other);
        body.OnCollisionBegin(knock.collision);
        if (c.damage > 0.f) {
            EXPECT_FLOAT_EQ(body.Health.Current, 100.f - c.damage) << c.what;
            EXPECT_EQ(body.LastDamageType, DamageType::Collision) << c.what;
            EXPECT_NE(body.CurrentRagdoll(), nullptr) << c.what;
            EXPECT_FALSE(body.Owner().ActiveSelf()) << c.what;
        } else {
            EXPECT_FLOAT_EQ(body.Health.Current, 100.f) << c.what;
            EXPECT_EQ(body.CurrentRagdoll(), nullptr) << c.what;
        }
        // Both objects go at once rather than at the end of a frame, since no frame runs between
        // cases and the next one builds a new body at the same place.
        world->DestroyImmediate(&body.Owner());
        world->DestroyImmediate(&other);
    }
}

// The knock is head-on at 30, far above what hurts in the test before, so unchanged health can
// only come from the two conditions: being in water, or having no RagdollWakeUper to put into a
// ragdoll. Each body lacks just one of the requirements.
TEST_F(HumanTest, KnocksNeedTheWakeUpBridgeAndDryLand) {
    engine::SceneObject& other = Thing("Other");
    Knock knock(glm::vec3(0, 0, 30), glm::vec3(0, 0, 1), other);
    Human& swimmer = Body("Swimmer", glm::vec3(0.f));
    swimmer.IsInWater = true;
    swimmer.OnCollisionBegin(knock.collision);
    Human& bare = Body("Bare", glm::vec3(0.f));
    bare.RagdollWakeUper.Reset();
    bare.OnCollisionBegin(knock.collision);
    EXPECT_FLOAT_EQ(swimmer.Health.Current, 100.f);
    EXPECT_FLOAT_EQ(bare.Health.Current, 100.f);
}

TEST_F(HumanTest, AKnockOnAnImmuneBodyHurtsButLeavesItStanding) {
    engine::SceneObject& other = Thing("Other");
    // With the head-on doubling this knock is worth 60 of the 100 health. The body survives it, so
    // the missing ragdoll is due to the immunity and is not mixed up with the handling of a death.
    Knock knock(glm::vec3(0, 0, 30), glm::vec3(0, 0, 1), other);
    Human& body = Body("Body", glm::vec3(0.f));
    body.SetRDCollInvul(true);
    body.OnCollisionBegin(knock.collision);
    EXPECT_LT(body.Health.Current, 100.f);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_TRUE(body.Owner().ActiveSelf());
}

// --- knock-down immunity ----------------------------------------------------------------

TEST_F(HumanTest, ImmunityNestsAndNeverCountsBelowZero) {
    // Immunity is a counter, so that several holders can overlap. The calls take it through 1, 2
    // and 1, where it still protects, then to 0. The extra release leaves it at 0; had it gone to
    // -1, the next request would only bring it back to 0 and give no protection.
    Human& body = Body("Body", glm::vec3(0.f));
    body.SetRDCollInvul(true);
    body.SetRDCollInvul(true);
    body.SetRDCollInvul(false);
    EXPECT_TRUE(body.RDCollInvul());
    body.SetRDCollInvul(false);
    body.SetRDCollInvul(false);
    EXPECT_FALSE(body.RDCollInvul());
    body.SetRDCollInvul(true);
    EXPECT_TRUE(body.RDCollInvul()) << "a release too many is not remembered";

    // The full setting moves the collision and explosion counters together, and full immunity
    // needs both above zero. The collision count is 1 on entry, so this makes it 2 and the
    // explosion count 1. Releasing explosion alone ends full immunity but leaves collision at 2,
    // which takes the two full releases below to clear, while the explosion count stays at 0.
    body.SetRDFullInvul(true);
    EXPECT_TRUE(body.RDFullInvul());
    body.SetRDExpInvul(false);
    EXPECT_FALSE(body.RDFullInvul());
    EXPECT_TRUE(body.RDCollInvul());
    body.SetRDFullInvul(false);
    body.SetRDFullInvul(false);
    EXPECT_FALSE(body.RDCollInvul());
    EXPECT_FALSE(body.RDExpInvul());
}

// --- ragdolls ---------------------------------------------------------------------------

TEST_F(HumanTest, TheRagdollFliesWithTheLastHitCappedAt35) {
    struct Case {
        float lastDamage;
        float factor;
    };
    // The push is the last damage, limited to 35, divided by 5, along the hit vector: 80 is cut to
    // 35 and gives 7, while 10 is below the cap and gives 2.
    for (const Case c : {Case{80.f, 7.f}, Case{10.f, 2.f}}) {
        Human& body = Body("Body", glm::vec3(0.f));
        // The last hit is written straight into the fields, so the body loses no health and only
        // the replacement is being tested.
        body.LastDamage = c.lastDamage;
        body.LastHitVector = glm::vec3(0, 0, 1);
        body.ReplaceOnRagdoll(false, false);
        engine::SceneObject* ragdoll = body.CurrentRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(body.velocityDamage, glm::vec3(0, 0, c.factor)) << c.lastDamage;
        // The speed has to arrive at the physics body of the hips too, not just in the field that
        // records it.
        auto* hipsBody = body.GetRagdollHips()->Owner().GetComponent<engine::Body>();
        EXPECT_EQ(hipsBody->Velocity(), glm::vec3(0, 0, c.factor)) << c.lastDamage;
        world->DestroyImmediate(&body.Owner());
    }
}

TEST_F(HumanTest, TheRagdollTakesTheModelsPoseBoneByNameOnItsOwnLayer) {
    Human& body = Body("Body", glm::vec3(3, 0, 0));
    // The offset position and the parent make the checks meaningful: a ragdoll left at the origin
    // or at the top of the scene would not match the body.
    body.GetTransform().SetParent(&world->CreateObject("Street").GetTransform());
    body.ReplaceOnRagdoll(true, false);
    engine::SceneObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    const engine::Transform& model = body.rootModel->GetTransform();
    // The same path is looked up from the ragdoll's root and from the model's root, so the two
    // hierarchies must agree in names and nesting for a bone to take over its pose.
    for (const char* bone : {"metarig", "metarig/mixamorig:Hips", "metarig/mixamorig:Hips/Spine"}) {
        engine::Transform* part = ragdoll->GetTransform().FindChild(bone);
        ASSERT_NE(part, nullptr) << bone;
        EXPECT_EQ(part->Position(), model.FindChild(bone)->Position()) << bone;
        EXPECT_EQ(part->Owner().Layer(), 12) << bone;
    }
    engine::Transform* prop = ragdoll->GetTransform().FindChild("Prop");
    EXPECT_EQ(prop->Owner().Layer(), 0) << "a part the model does not have keeps its own";
    EXPECT_EQ(ragdoll->GetTransform().Parent(), body.GetTransform().Parent());
    EXPECT_TRUE(ragdoll->ActiveSelf());
    EXPECT_FALSE(body.Owner().ActiveSelf());

    // The bridge sits at the hips and carries the body's state into the ragdoll.
    auto* bridge = ragdoll->GetComponentInChildren<RagdollWakeUper>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->GetTransform().Parent(), body.GetRagdollHips());
    EXPECT_EQ(bridge->MainObject(), &body.Owner());
    // The status sits on the same object as the bridge. It takes over the faction of the body, and
    // because this body was not killed, the registry has to count the ragdoll among the living.
    auto* status = bridge->GetComponent<RagdollStatus>();
    EXPECT_EQ(status->Faction, Faction::Civilian);
    EXPECT_TRUE(registry.IsLivingRagdoll(*status));
}

TEST_F(HumanTest, TheHeroFallsIntoItsOneRagdollAndOthersIntoTheirOwn) {
    Human& hero = Body("Hero", glm::vec3(0.f), Faction::Player);
    // The hero is registered before it falls. Its ragdoll is then the single one that the player's
    // side holds, whereas the other body draws an instance of its template from the pool.
    registry.RegisterPlayer(hero);
    Human& other = Body("Other", glm::vec3(5, 0, 0));
    hero.ReplaceOnRagdoll(false, false);
    other.ReplaceOnRagdoll(false, false);
    ASSERT_NE(hero.CurrentRagdoll(), nullptr);
    ASSERT_NE(other.CurrentRagdoll(), nullptr);
    EXPECT_EQ(hero.CurrentRagdoll(), players->PlayerRagdoll());
    EXPECT_NE(other.CurrentRagdoll(), hero.CurrentRagdoll());
    EXPECT_EQ(pool->PrefabOf(other.CurrentRagdoll()), ragdollTemplate);

    // The pointers are taken before the bodies let go, so the two ways of giving back can be told
    // apart: the hero's ragdoll is only switched off, while the other one loses its link to a
    // prefab, which is how the pool shows that an object is no longer issued.
    engine::SceneObject* heroRagdoll = hero.CurrentRagdoll();
    engine::SceneObject* otherRagdoll = other.CurrentRagdoll();
    hero.ClearCurrentRagdoll();
    other.ClearCurrentRagdoll();
    EXPECT_FALSE(heroRagdoll->ActiveSelf());
    EXPECT_EQ(pool->PrefabOf(otherRagdoll), nullptr) << "back in the pool";
}

TEST_F(HumanTest, ADeathByTheChangersDamageUsesTheSpecialRagdoll) {
    engine::SceneObject& burnt = RagdollTemplate("Burnt");
    auto* dieManager = world->CreateObject("Die").AddComponent<PlayerDieManager>();
    // An entry pairs a damage type with a ragdoll prefab. The body's LastDamageType matches it
    // below, so the body falls into Burnt instead of its own template, though it is not the hero.
    dieManager->RagdolChangers.push_back({DamageType::Explosion, engine::Ref<engine::SceneObject>(&burnt)});
    Human& body = Body("Body", glm::vec3(0.f));
    body.LastDamageType = DamageType::Explosion;
    body.ReplaceOnRagdoll(false, false);
    EXPECT_EQ(pool->PrefabOf(body.CurrentRagdoll()), &burnt);
}

TEST_F(HumanTest, WithoutARagdollTheBodyStaysAnimated) {
    Human& body = Body("Body", glm::vec3(0.f));
    body.Ragdoll.Reset();
    // The capture has to exist before the call to catch its message. With no ragdoll prefab the
    // body must stay active, or it would vanish with nothing in its place.
    engine::LogCapture log;
    body.ReplaceOnRagdoll(true, false);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_TRUE(body.Owner().ActiveSelf());
    EXPECT_TRUE(log.Contains("no ragdoll"));
}

TEST_F(HumanTest, ADeadBodyLiesAsARagdollUntilItsTimeIsUp) {
    Human& body = Body("Body", glm::vec3(0.f));
    // The waits are chosen around this one second: after 0.5 s the ragdoll still lies there, and
    // after 0.5 + 0.6 = 1.1 s it has been given back and the timer field is 0 again.
    body.DestroyTime = 1.f;
    body.Die();
    EXPECT_TRUE(body.IsDead());
    engine::SceneObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "the dead do not get up";
    Seconds(0.5f);
    EXPECT_TRUE(ragdoll->ActiveSelf());
    EXPECT_EQ(body.CurrentRagdoll(), ragdoll);
    Seconds(0.6f);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(pool->PrefabOf(ragdoll), nullptr) << "back in the pool";
    EXPECT_EQ(body.DestroyRagdollTime, 0.f);
}

// --- speed check ------------------------------------------------------------------------

TEST_F(HumanTest, TheSpeedCheckFellsABodyCarriedFastOverTheGround) {
    struct Case {
        const char* what;
        glm::vec3 perSecond;
        int checks;
        bool falls;
    };
    // The limit lies between 21 and 23 units a second and looks at horizontal travel only, so 50
    // straight up passes. Two checks fall within the grace period, which is why 23 fells the body
    // at the third check but not at the second.
    const Case cases[] = {
        {"23 a second across, after the grace period", glm::vec3(23, 0, 0), 3, true},
        {"23 a second across, within 2 s of being enabled", glm::vec3(0, 0, 23), 2, false},
        {"50 a second straight up", glm::vec3(0, 50, 0), 4, false},
        {"21 a second across", glm::vec3(21, 0, 0), 4, false},
    };
    for (const Case& c : cases) {
        Human& body = Body("Body", glm::vec3(0.f));
        // Each pass stands for one second: the body moves by a second's travel and is then checked
        // by hand. No frames run, so the automatic check cannot add to the count.
        for (int i = 0; i < c.checks; ++i) {
            body.GetTransform().SetPosition(body.GetTransform().Position() + c.perSecond);
            body.VelocityCheck();
        }
        EXPECT_EQ(body.CurrentRagdoll() != nullptr, c.falls) << c.what;
        world->DestroyImmediate(&body.Owner());
    }
}

TEST_F(HumanTest, TheSpeedCheckRunsOnceASecondOnItsOwn) {
    Human& body = Body("Body", glm::vec3(0.f));
    // Carried at 30 a second: the checks at 0, 1 and 2 s count down the grace period.
    auto carry = [&](float seconds) {
        // One step is 0.02 s, so 0.6 a step is 30 a second. Adding 0.5 rounds the number of steps
        // to the nearest, which keeps a product just under a whole number from losing one. The
        // body stops being moved once the ragdoll has replaced it.
        for (int i = 0; i < int(seconds * 50.f + 0.5f); ++i) {
            if (body.Owner().ActiveSelf()) body.GetTransform().SetPosition(body.GetTransform().Position() + glm::vec3(0.6f, 0, 0));
            Frames(1, 0.02f);
        }
    };
    carry(1.9f);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    // This brings the total to 3.1 s, past the grace period and the check that follows it.
    carry(1.2f);
    EXPECT_NE(body.CurrentRagdoll(), nullptr);
}

// --- damage -----------------------------------------------------------------------------

TEST_F(HumanTest, DrowningTakesTenASecondTimesTheMultiplier) {
    Human& body = Body("Body", glm::vec3(0.f));
    // Drowning scales by the frame time, which is set by hand because no frames run. Fifty calls
    // of 0.02 s make one second, and 10 * 2 = 20 leaves 80 health. The comparison has a tolerance
    // because fifty small float subtractions add up their rounding.
    world->GetClock().deltaTime = 0.02f;
    for (int i = 0; i < 50; ++i) body.Drowning(0.f, 2.f);
    EXPECT_NEAR(body.Health.Current, 80.f, 1e-3f);
    EXPECT_EQ(body.LastDamageType, DamageType::Water);
    EXPECT_EQ(body.LastHitOwner.Get(), nullptr);
}

TEST_F(HumanTest, AHitAlarmsTheNpcsWhereTheVictimStands) {
    Hero(glm::vec3(0, 0, -5));
    Human& victim = Body("Victim", glm::vec3(1, 0, 0));
    HitEntity& thug = Npc("Thug", Faction::Gang, glm::vec3(4, 0, 0));
    Npc("Cop", Faction::Police, glm::vec3(1, 0, 0));
    Npc("Other cop", Faction::Police, glm::vec3(1.5f, 0, 0));
    // The cop at the victim's own position is heard from, but the one half a unit away is not. The
    // second hit names no attacker, yet both entries in the list carry the thug's name.
    victim.OnHit(DamageType::Bullet, &thug, 10.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    victim.OnHit(DamageType::Bullet, nullptr, 10.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Cop <- Thug", "Cop <- Thug"}));
}

TEST_F(HumanTest, APooledBodyIsIssuedAliveAndGivesItsRagdollBack) {
    Human& body = Body("Body", glm::vec3(0.f));
    body.Die();
    EXPECT_TRUE(body.IsDead());
    // This is the order in which a pooled body is issued: switched on, then Init. Init restores
    // life, health and registration but leaves the ragdoll from the earlier death in place; DeInit
    // is what returns it to the pool.
    body.Owner().SetActive(true);
    body.Init();
    EXPECT_FALSE(body.IsDead());
    EXPECT_FLOAT_EQ(body.Health.Current, 100.f);
    EXPECT_TRUE(registry.IsRegistered(body));
    engine::SceneObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    body.DeInit();
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(pool->PrefabOf(ragdoll), nullptr);
}

// --- footsteps --------------------------------------------------------------------------

TEST_F(HumanTest, FootstepsAreSoftForSlowSteps) {
    struct Case {
        float forward, strafe, intensity;
    };
    // The larger of the two magnitudes decides, not their sum: 0.2 and -0.5 count as 0.5. Fast
    // input is doubled (1 gives 2, 0.5 gives 1), slow input is halved (0.3 gives 0.15, 0.25 gives
    // 0.125), and at 0.2 or less there is no step.
    const Case cases[] = {
        {1.f, 0.f, 2.f}, {0.2f, -0.5f, 1.f}, {0.3f, 0.f, 0.15f}, {-0.25f, 0.f, 0.125f}, {0.2f, 0.f, 0.f}, {0.f, 0.f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FootstepIntensity(c.forward, c.strafe), c.intensity) << c.forward << ", " << c.strafe;
}

TEST_F(HumanTest, FootstepsPlayClipAfterClipAndSplashInWater) {
    Human& body = Body("Body", glm::vec3(0.f));
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = name;
        c->length = length;
        return engine::AudioClipHandle(c);
    };
    body.footsteps = {clip("Step1", 0.5f), clip("Step2", 0.5f)};
    body.SwimSplashes = {clip("Splash", 0.5f)};
    // Each call after the first spends intensity times frame time, 2 * 0.1 = 0.2, of the clip's
    // 0.5 s. The second and third calls reach 0.4 and change nothing; the fourth reaches 0.6 and
    // moves on. The first step plays as the source's clip, while the splash is a one-shot.
    world->GetClock().deltaTime = 0.1f;
    engine::AudioSource& source = *body.AudioSource;
    body.StepFootsteps(2.f, false);
    EXPECT_EQ(source.Clip()->name, "Step1");
    EXPECT_TRUE(source.IsPlaying());
    body.StepFootsteps(2.f, false);
    body.StepFootsteps(2.f, false);
    EXPECT_EQ(source.OneShotCount(), 0);
    body.StepFootsteps(2.f, true);  // 0.6 of the clip's 0.5 spent: the next step
    EXPECT_EQ(body.footstepIndex, 1);
    EXPECT_EQ(source.OneShotCount(), 1);

    Human& silent = Body("Silent", glm::vec3(0.f));
    silent.StepFootsteps(2.f, false);
    EXPECT_FALSE(silent.AudioSource->IsPlaying()) << "no clips, no sound";
}

// --- bone names -------------------------------------------------------------------------

TEST_F(HumanTest, TheBoneNamesLiveInOneCopyThatOutlivesTheScene) {
    // The names can be read before any GameStat exists in the world, so callers do not depend on
    // the scene having one.
    EXPECT_EQ(GameStat::Names().hipsTransform, "mixamorig:Hips");
    auto* stat = world->CreateObject("GameStat").AddComponent<GameStat>();
    EXPECT_EQ(GameStat::Instance(), stat);
    EXPECT_EQ(stat->Owner().GetScene(), &world->PersistentScene());
    EXPECT_EQ(stat->ragdollName.metaRig, "metarig");
    // The path is the rig's name and the hips' name joined by a slash, and it is the same path by
    // which the ragdoll test finds the hips.
    EXPECT_EQ(stat->ragdollName.getHipsTransform, "metarig/mixamorig:Hips");
    engine::SceneObject& second = world->CreateObject("Second");
    second.AddComponent<GameStat>();
    // A second GameStat removes its whole object, but removal takes effect with a frame, so one
    // has to run before the lookup. The first instance stays in charge.
    Frames(1);
    EXPECT_EQ(world->Find("Second"), nullptr);
    EXPECT_EQ(GameStat::Instance(), stat);
}

}  // namespace
