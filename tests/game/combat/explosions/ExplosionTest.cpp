/*
 * Checks what a blast does to the colliders in its range: damage, pushes, throws, shielding by
 * walls, and the visual shown for it. At issues a pooled copy of the template and Init carries out
 * the blast at once, so targets must be in place before At is called and results are read without
 * a physics step. Damage and force both scale with 1 - d / range, where d is the distance to the
 * nearest point of the target's bounds. With the template's values a target 4 away takes 60 damage
 * and a force of 600, the figures used in many of the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CombatWorld.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/combat/explosions/LandingExplosion.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/body/SpecificDamage.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

using namespace game;

namespace {

struct Hit {
    HitEntity* owner;
    float damage;
    glm::vec3 point;
    glm::vec3 direction;
};

// Notes every hit it takes and never dies of one.
class Target : public HitEntity {
public:
    std::vector<Hit> hits;
    // The base class is not called, so health and last hit owner stay untouched; tests with this
    // type read the recorded hits instead.
    void OnHit(DamageType, HitEntity* owner, float damage, const glm::vec3& point, const glm::vec3& direction,
               float) override {
        hits.push_back({owner, damage, point, direction});
    }
};

// A body that notes the push it is thrown into a ragdoll with.
class ThrownHuman : public Human {
public:
    std::vector<glm::vec3> throws;
    using Human::ReplaceOnRagdoll;
    // Only records the throw. No ragdoll replaces the body, so the test can go on reading the same
    // object after the blast.
    void ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector, bool isDrowning) override {
        EXPECT_TRUE(canWakeUp);
        EXPECT_FALSE(isDrowning);
        throws.push_back(forceVector);
    }
};

class ThrownNPC : public HumanoidStatusNPC {
public:
    std::vector<glm::vec3> throws;
    using HumanoidStatusNPC::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector) override {
        EXPECT_TRUE(canWakeUp);
        throws.push_back(forceVector);
    }
};

// Walls have a layer to themselves: the template takes this layer as its blocker and all other
// layers as targets, so a wall shields but is never a target.
constexpr int kWallLayer = 8;
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);

class ExplosionTest : public testing_support::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        sfx = world->CreateObject("ExplosionSFX").AddComponent<ExplosionSFX>();
    }
    // An explosion template of range 10, damage 100 and force 1000 that throws people.
    engine::SceneObject& Template(const std::string& name = "Boom") {
        // Range, damage and force are not set here, they are the component's defaults. The object
        // is off while it is being built, so copies from the pool start with the masks already
        // set.
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        auto* e = o.AddComponent<Explosion>();
        e->AffectedLayerMask = ~(1u << kWallLayer);
        e->ExplosionBlockerLayerMask = 1u << kWallLayer;
        e->ChangeHumanOnRagdoll = true;
        world->ConvertToTemplate(o);
        return o;
    }
    // A copy of the template at the point, ready to start.
    Explosion& At(glm::vec3 point) {
        // The template is made once per test, so later calls draw on the same pool and can get an
        // earlier copy back.
        if (!boom) boom = &Template();
        auto* e = pool->GetFromPool<Explosion>(boom, point, glm::quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(e, nullptr);
        // Brings objects created or moved since the last step into physics; without it the blast
        // would look for them at stale positions.
        engine::PhysicsWorld::Of(*world)->SyncTransforms();
        return *e;
    }
    engine::SceneObject& Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
        engine::SceneObject& o = world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(parent, false);
        o.GetTransform().SetPosition(position);
        return o;
    }
    template <class T = Target>
    T& Entity(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        engine::SceneObject& o = Object(name, position);
        o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* e = o.AddComponent<T>();
        // A hundred times the blast's full damage, so a target survives and its lost health can be
        // read as the damage taken.
        e->Health.Setup(10000.f, 10000.f);
        return *e;
    }
    // A body with a box collider of side 1, no gravity.
    engine::Body& Crate(const std::string& name, glm::vec3 position, float mass) {
        engine::SceneObject& o = Object(name, position);
        o.AddComponent<engine::BoxCollider>();
        auto* body = o.AddComponent<engine::Body>();
        // With no gravity, any velocity found after the blast comes from the blast.
        body->SetUseGravity(false);
        body->SetMass(mass);
        return *body;
    }
    void Wall(glm::vec3 centre, glm::vec3 size) {
        engine::SceneObject& o = Object("Wall", centre);
        o.SetLayer(kWallLayer);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    ExplosionSFX* sfx = nullptr;
    engine::SceneObject* boom = nullptr;
};

TEST_F(ExplosionTest, CharacterWithThreeCollidersIsHitOnceAndThrownWithTheFallOff) {
    // The body's sphere and two parts standing for it, each 4 from the centre at its nearest.
    ThrownHuman& human = Entity<ThrownHuman>("Human", glm::vec3(4.5f, 0.f, 0.f));
    // Both parts pass their hits on to the same human, so the blast meets three colliders that
    // stand for one character. It must count him once, or he would lose 180 and be thrown three
    // times.
    for (const char* name : {"Arm", "Leg"}) {
        engine::SceneObject& part = Object(name, glm::vec3(4.5f, 0.f, 0.f), &human.GetTransform());
        part.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        part.AddComponent<BodyPartDamageReciever>()->RerouteEntity.Reset(&human);
    }
    // Stands 100 above the centre, far outside the range, so he is only the one to blame.
    Human& initiator = Hero(glm::vec3(0.f, 100.f, 0.f));
    const float healthBefore = human.Health.Current;
    Explosion& e = At(glm::vec3(0.f));
    e.Init(&initiator);

    // The nearest point is at 4.5 - 0.5 = 4, which leaves 1 - 4 / 10 = 0.6 of the 100.
    EXPECT_NEAR(healthBefore - human.Health.Current, 60.f, 1e-3f);
    EXPECT_EQ(human.LastHitOwner.Get(), &initiator);
    ASSERT_EQ(human.throws.size(), 1u);
    // The throw is five times the force along the blast, 5 x 600 = 3000, with one unit upwards
    // added.
    const glm::vec3 expected = 5.f * 600.f * glm::vec3(1.f, 0.f, 0.f) + kUp;
    EXPECT_NEAR(glm::length(human.throws[0] - expected), 0.f, 0.5f);
}

TEST_F(ExplosionTest, DamageFallsOffFromTheNearestPointOfTheBounds) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float radius;
        float damage;
    };
    // Distance is measured to the bounds and not to the middle. A sphere of radius 1 at 0.3
    // encloses the centre, so its distance is 0; one of radius 0.5 at 5.5 starts at 5 and takes
    // half; one at 10.5 starts at 10, where nothing is left.
    const Case cases[] = {
        {"bounds around the centre take it all", glm::vec3(0.3f, 0.f, 0.f), 1.f, 100.f},
        {"halfway", glm::vec3(5.5f, 0.f, 0.f), 0.5f, 50.f},
        {"nearest point at the edge", glm::vec3(0.f, 0.f, 10.5f), 0.5f, 0.f},
    };
    std::vector<Target*> targets;
    for (const Case& c : cases) targets.push_back(&Entity(c.what, c.position, c.radius));
    Entity("beyond the range", glm::vec3(0.f, 0.f, -11.f));
    At(glm::vec3(0.f)).Init(nullptr);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_LE(targets[i]->hits.size(), 1u);
        // At the very edge either no hit or a hit of 0 will do, so a missing hit is read as 0
        // damage.
        const float damage = targets[i]->hits.empty() ? 0.f : targets[i]->hits[0].damage;
        EXPECT_NEAR(damage, cases[i].damage, 1e-3f);
    }
}

TEST_F(ExplosionTest, WallShieldsTargetsAndIgnoredObjectsAreLeftAloneWithTheirChildren) {
    Target& behindWall = Entity("Behind", glm::vec3(6.f, 0.f, 0.f));
    engine::Body& crateBehindWall = Crate("CrateBehind", glm::vec3(6.f, 0.f, 2.f), 10.f);
    // The wall reaches from -1 to 3 along z at x = 3. Straight lines from the centre to the two
    // objects behind it cross there at z = 0 and z = 1, so both are covered.
    Wall(glm::vec3(3.f, 0.f, 1.f), glm::vec3(0.5f, 4.f, 4.f));
    Target& ignored = Entity("Ignored", glm::vec3(-3.f, 0.f, 0.f));
    Target& child = Entity("Child", glm::vec3(-4.f, 0.f, 0.f));
    // Only the parent is on the list of spared objects; the child must be spared because it hangs
    // under it.
    child.GetTransform().SetParent(&ignored.GetTransform(), true);
    // At the same distance as the ignored one but open to the blast, which proves that the
    // explosion did go off.
    Target& free = Entity("Free", glm::vec3(0.f, 0.f, -3.f));

    engine::SceneObject* const spare[] = {&ignored.Owner()};
    At(glm::vec3(0.f)).Init(nullptr, spare);

    EXPECT_TRUE(behindWall.hits.empty());
    EXPECT_EQ(crateBehindWall.Velocity(), glm::vec3(0.f));
    EXPECT_TRUE(ignored.hits.empty());
    EXPECT_TRUE(child.hits.empty());
    EXPECT_EQ(free.hits.size(), 1u);
}

TEST_F(ExplosionTest, RagdollPartsLighterThanTheLimitStayPut) {
    // The two weights lie on either side of the limit: 4.4 is too light to be pushed, while 4.5
    // itself already counts as heavy enough.
    engine::Body& light = Crate("Light", glm::vec3(0.f, 0.f, 4.5f), 4.4f);
    engine::Body& heavy = Crate("Heavy", glm::vec3(0.f, 0.f, -4.5f), 4.5f);
    // Heavy enough but without a RagdollMark, so its weight alone must not get it pushed.
    engine::Body& unmarked = Crate("Plain", glm::vec3(4.5f, 0.f, 0.f), 10.f);
    light.Owner().AddComponent<RagdollMark>();
    heavy.Owner().AddComponent<RagdollMark>();
    At(glm::vec3(0.f)).Init(nullptr);

    EXPECT_EQ(light.Velocity(), glm::vec3(0.f));
    // An impulse of ragdoll x force at 4 of 10: 5 x 600 over a mass of 4.5.
    EXPECT_NEAR(heavy.Velocity().z, -5.f * 600.f / 4.5f, 1.f);
    EXPECT_EQ(unmarked.Velocity(), glm::vec3(0.f));
}

TEST_F(ExplosionTest, CityPropIsKnockedLooseAlongTheBlast) {
    engine::SceneObject& o = Object("Bin", glm::vec3(0.f, 0.f, 4.5f));
    o.AddComponent<engine::BoxCollider>();
    auto* prop = o.AddComponent<PseudoDynamicObject>();
    At(glm::vec3(0.f)).Init(nullptr);

    ASSERT_TRUE(prop->IsDynamic());
    ASSERT_NE(prop->OwnRigidbody(), nullptr);
    // PDO x force at 4 of 10 over the prop's mass of 100.
    EXPECT_NEAR(prop->OwnRigidbody()->Velocity().z, 1.5f * 600.f / 100.f, 0.05f);
}

TEST_F(ExplosionTest, VehiclesSpinOneWayHitFromBelowAndTheOtherFromAboveAndTanksBudgeLess) {
    struct Case {
        const char* what;
        glm::vec3 position;
        bool tank;
        bool specificDamage;
    };
    // The centre is at the origin, so a vehicle at y = 3 is hit from below and one at y = -3 from
    // above.
    const Case cases[] = {
        {"car hit from below", glm::vec3(4.5f, 3.f, 0.f), false, false},
        {"car hit from above", glm::vec3(4.5f, -3.f, 0.f), false, false},
        {"tank hit from below", glm::vec3(4.5f, 3.f, 0.f), true, false},
        {"part with its own damage", glm::vec3(4.5f, 3.f, 0.f), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vehicle's body on its root, its health on the hull collider below it (under a
        // part with its own damage handling in the last case).
        engine::SceneObject& root = Object("Vehicle", c.position);
        auto* body = root.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        body->SetMass(1000.f);
        // A fixed inertia keeps the spin from depending on the shape and place of the hull's
        // collider.
        body->SetInertiaTensor(glm::vec3(1000.f));
        engine::Transform* hullParent = &root.GetTransform();
        if (c.specificDamage) {
            engine::SceneObject& turret = Object("Turret", c.position, hullParent);
            // Stands between the hull and the root. The hull under it still loses health, but the
            // vehicle's body must get neither push nor spin.
            turret.AddComponent<SpecificDamage>();
            hullParent = &turret.GetTransform();
        }
        engine::SceneObject& hull = Object("Hull", c.position, hullParent);
        hull.AddComponent<engine::BoxCollider>();
        auto* status = hull.AddComponent<VehicleStatus>();
        status->Health.Setup(10000.f, 10000.f);
        DrivableVehicle* vehicle = c.tank ? root.AddComponent<DrivableTank>() : root.AddComponent<DrivableVehicle>();
        // The health sits on a child, so it has to find the vehicle further up, even through the
        // turret in the last case. The push depends on that link.
        EXPECT_EQ(status->RootDrivableVehicle(), vehicle);

        At(glm::vec3(0.f)).Init(nullptr);
        EXPECT_LT(status->Health.Current, 10000.f);  // hit either way
        const glm::vec3 spin = body->AngularVelocity();
        if (c.specificDamage) {
            EXPECT_EQ(body->Velocity(), glm::vec3(0.f));
            EXPECT_EQ(spin, glm::vec3(0.f));
        } else {
            // Blast direction (x, +-y, 0) crossed with up turns about +z; a blast from below
            // (pointing up) turns the other way.
            const bool fromBelow = c.position.y > 0.f;
            // Checked first because a spin of 0 would pass the sign test below for the car hit
            // from above.
            EXPECT_GT(std::abs(spin.z), 1e-3f);
            EXPECT_EQ(spin.z < 0.f, fromBelow);
            // k x force over the mass along x: 2 for a car, 0.3 for a tank.
            const glm::vec3 nearest = hull.GetComponent<engine::Collider>()->ClosestPointOnBounds(glm::vec3(0.f));
            const float d = glm::length(nearest);
            const float force = 1000.f * (1.f - d / 10.f);
            const float k = c.tank ? 0.3f : 2.f;
            EXPECT_NEAR(body->Velocity().x, k * force * (nearest.x / d) / 1000.f, 1e-3f);
        }
        // The cases share one world, so the vehicle goes at once, and physics is told, before the
        // next one is placed and hit.
        world->DestroyImmediate(&root);
        engine::PhysicsWorld::Of(*world)->SyncTransforms();
    }
}

// The health component alone does not make a vehicle: with no drivable vehicle above it there is
// nothing to push, so the crate takes damage and stays at rest.
TEST_F(ExplosionTest, AVehicleHealthOutsideAnyVehicleIsHurtButMovesNothing) {
    engine::Body& crate = Crate("Wreck", glm::vec3(4.5f, 0.f, 0.f), 1000.f);
    auto* status = crate.Owner().AddComponent<VehicleStatus>();
    status->Health.Setup(10000.f, 10000.f);
    At(glm::vec3(0.f)).Init(nullptr);
    EXPECT_LT(status->Health.Current, 10000.f);
    EXPECT_EQ(crate.Velocity(), glm::vec3(0.f));
}

TEST_F(ExplosionTest, NpcsBecomeRagdollsOnlyWhenRagdollableAndRagdollStatusesArePushed) {
    ThrownNPC& ragdollable = Entity<ThrownNPC>("Ragdollable", glm::vec3(4.5f, 0.f, 0.f));
    ragdollable.Ragdollable = true;
    ThrownNPC& stiff = Entity<ThrownNPC>("Stiff", glm::vec3(-4.5f, 0.f, 0.f));
    // An NPC that may not become a ragdoll still takes the full 60 for its distance; only the
    // throw is left out.
    stiff.Ragdollable = false;
    engine::Body& lying = Crate("Lying", glm::vec3(0.f, 0.f, 4.5f), 50.f);
    // A body already lying as a ragdoll is pushed through its RagdollStatus, with no RagdollMark
    // needed: 5 x 600 over a mass of 50 is a speed of 60.
    lying.Owner().AddComponent<RagdollStatus>()->Health.Setup(10000.f, 10000.f);
    At(glm::vec3(0.f)).Init(nullptr);

    ASSERT_EQ(ragdollable.throws.size(), 1u);
    EXPECT_NEAR(ragdollable.throws[0].x, 5.f * 600.f, 0.5f);
    EXPECT_TRUE(stiff.throws.empty());
    EXPECT_EQ(stiff.Health.Current, 10000.f - 60.f);
    EXPECT_NEAR(lying.Velocity().z, 5.f * 600.f / 50.f, 0.5f);
}

TEST_F(ExplosionTest, PerCallValuesServeOneExplosionOnlyAndTheCopyGoesBackToThePool) {
    Target& a = Entity("A", glm::vec3(2.5f, 0.f, 0.f));
    engine::Body& crate = Crate("Crate", glm::vec3(-2.5f, 0.f, 0.f), 10.f);
    crate.Owner().AddComponent<RagdollMark>();

    Explosion& first = At(glm::vec3(0.f));
    // Damage 50, range 5 and force 200 for this call only. Both targets are 2 away, so 0.6
    // remains: 30 damage, and 5 x 120 over a mass of 10, a speed of 60.
    first.Init(nullptr, 50.f, 5.f, 200.f);
    EXPECT_FALSE(first.Owner().ActiveSelf());  // back in the pool
    ASSERT_EQ(a.hits.size(), 1u);
    EXPECT_NEAR(a.hits[0].damage, 50.f * (1.f - 2.f / 5.f), 1e-3f);
    EXPECT_NEAR(crate.Velocity().x, -5.f * 200.f * 0.6f / 10.f, 0.05f);

    // Clears the first push so that the second can be measured alone. No step has run, so the
    // crate is still in its place.
    crate.SetVelocity(glm::vec3(0.f));
    Explosion& second = At(glm::vec3(0.f));
    // Getting the same copy back is what gives the next checks their meaning: values from the
    // earlier call would still be in it if they were not restored.
    EXPECT_EQ(&second, &first);  // the same copy, issued again
    EXPECT_EQ(second.MaxDamage, 100.f);
    EXPECT_EQ(second.ExplosionRange, 10.f);
    EXPECT_EQ(second.MaxForce, 1000.f);
    second.Init(nullptr);
    ASSERT_EQ(a.hits.size(), 2u);
    // Back at range 10 the same distance of 2 leaves 0.8: 80 damage, and 5 x 800 / 10 = 400 for
    // the crate.
    EXPECT_NEAR(a.hits[1].damage, 80.f, 1e-3f);
    EXPECT_NEAR(crate.Velocity().x, -5.f * 800.f / 10.f, 0.5f);
}

TEST_F(ExplosionTest, WithoutTheEffectPlayerTheExplosionIsLoggedAndStillHurts) {
    world->DestroyImmediate(&sfx->Owner());
    Target& a = Entity("A", glm::vec3(2.5f, 0.f, 0.f));
    // Taken from the pool before the log is captured, so the message must come from Init.
    Explosion& e = At(glm::vec3(0.f));
    engine::LogCapture log;
    e.Init(nullptr);
    EXPECT_TRUE(log.Contains(": the scene has no ExplosionSFX, the explosion is not shown"));
    // The missing effect player costs only the visual; the hit and the return to the pool must
    // still happen.
    EXPECT_EQ(a.hits.size(), 1u);
    EXPECT_FALSE(e.Owner().ActiveSelf());

    Explosion& nothing = At(glm::vec3(0.f));
    nothing.Init(nullptr, 100.f, 0.f);
    EXPECT_EQ(a.hits.size(), 1u);  // a range of 0 reaches nothing
}

TEST_F(ExplosionTest, EffectPlayerShowsTheVisualForThreeSecondsOrPlaysItsOwnParticles) {
    engine::SceneObject& visual = world->CreateObject("Fire");
    visual.SetActive(false);
    visual.AddComponent<engine::ParticleSystem>();
    world->ConvertToTemplate(visual);
    sfx->Emit(glm::vec3(1.f, 2.f, 3.f), &visual);
    EXPECT_EQ(sfx->ExplosionPrefab.Get(), &visual);
    engine::SceneObject* copy = nullptr;
    // The shown copy is found through its particle system, and the position check then ties it to
    // the point given to Emit.
    for (engine::ParticleSystem* p : world->FindObjectsOfType<engine::ParticleSystem>()) copy = &p->Owner();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1.f, 2.f, 3.f));
    // 2.9 s and 3.1 s lie on either side of the three seconds, after which the copy is switched
    // off.
    Seconds(2.9f);
    EXPECT_TRUE(copy->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(copy->ActiveSelf());

    // Its own particles, at the point, with no template.
    engine::SceneObject& owner = world->CreateObject("OwnSFX");
    // Off until the particles hang under it, so the player finds them when it wakes.
    owner.SetActive(false);
    engine::SceneObject& sparks = Object("Sparks", glm::vec3(0.f), &owner.GetTransform());
    auto* particles = sparks.AddComponent<engine::ParticleSystem>();
    // Without this the particles could start with the object, and the last check would pass even
    // if Emit did nothing.
    particles->PlayOnAwake = false;
    auto* own = owner.AddComponent<ExplosionSFX>();
    owner.SetActive(true);
    // The player woken last takes the place of the one made in SetUp.
    EXPECT_EQ(ExplosionSFX::Instance(), own);
    // With no visual given, the player moves its own object to the point and plays the particles
    // below it.
    own->Emit(glm::vec3(5.f, 0.f, 0.f), nullptr);
    EXPECT_EQ(owner.GetTransform().Position(), glm::vec3(5.f, 0.f, 0.f));
    EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(ExplosionTest, SmashBlowExplodesAtTheOffsetInTheHerosAxesSparingHim) {
    engine::SceneObject& o = Object("Hero", glm::vec3(0.f));
    o.SetTag("Player");
    // A quarter turn about y carries +z to +x, so the offset (0, 0, 3) lands at (3, 0, 0), where
    // the target stands. Were it taken in world axes, the blast would be at z = 3 and the damage
    // less than 100.
    o.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), kUp));  // facing +x
    o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* hero = o.AddComponent<Player>();
    hero->Health.Setup(10000.f, 10000.f);
    auto* controller = o.AddComponent<AnimationController>();
    controller->Initialization();
    controller->SmashOffset = glm::vec3(0.f, 0.f, 3.f);
    Target& ahead = Entity("Ahead", glm::vec3(3.f, 0.f, 0.f));

    controller->SmashPrefab.Reset(&Template("Smash"));
    ASSERT_TRUE(o.GetComponent<AnimationController>()->CallMethod("Smash"));  // as the clip's event does

    ASSERT_EQ(ahead.hits.size(), 1u);
    EXPECT_EQ(ahead.hits[0].owner, hero);
    EXPECT_NEAR(ahead.hits[0].damage, 100.f, 1e-3f);  // the blow lands inside the target
    // His sphere starts 2.5 from the blast, well inside the range, so he would lose about 75 if
    // the smash did not spare him.
    EXPECT_EQ(hero->Health.Current, 10000.f);
}

TEST_F(ExplosionTest, SuperLandingExplodesOnTheGroundUnderTheHeroWithHimAsInitiator) {
    engine::SceneObject& o = Object("Hero", glm::vec3(2.f, 5.f, 0.f));
    o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* hero = o.AddComponent<Player>();
    hero->Health.Setup(10000.f, 10000.f);
    hero->LandingExplosionPrefab.Reset(&Template("Landing"));
    // The blast takes x and z from the hero and its height from the ground passed in: 2 + 1 = 3
    // across and 1 + 0.03 = 1.03 up. His own height of 5 plays no part.
    hero->LandingExplosionOffset = glm::vec3(1.f, 0.03f, 0.f);
    Target& below = Entity("Below", glm::vec3(3.f, 1.03f, 0.f));

    // The second argument is the height of the ground. The switch is off by default, and with it
    // off the call must not set off the template at all.
    SuperLandingExplosion(*hero, 1.f);  // switched off: nothing
    EXPECT_TRUE(below.hits.empty());
    hero->UseSuperLandingExplosion = true;
    SuperLandingExplosion(*hero, 1.f);
    ASSERT_EQ(below.hits.size(), 1u);
    EXPECT_EQ(below.hits[0].owner, hero);
    EXPECT_NEAR(below.hits[0].damage, 100.f, 1e-3f);  // at (3, 1.03, 0): inside its bounds
    // He is about 4 from the blast and so within its range; his health is whole only because the
    // initiator is spared.
    EXPECT_EQ(hero->Health.Current, 10000.f);
}

}  // namespace
