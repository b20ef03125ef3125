/*
 * Fires pooled projectiles at recording targets in a physics world and checks what arrives, in
 * what order and when things return to the pool. Each test builds an inactive projectile object,
 * turns it into a template, takes a copy from the pool and calls Init before the flight. The copy
 * then hits, explodes, or leaves a trail or an area behind, and its object going inactive marks
 * its return. Steps last 0.02 s, so expected times can be worked out from distance and speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CombatWorld.h"
#include "game/combat/areas/EffectArea.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/player/Player.h"

using namespace game;

namespace {

// Notes the hits it takes, by kind: the direct one and the explosion's.
class ShotTarget : public HitEntity {
public:
    struct Hit {
        DamageType type;
        HitEntity* owner;
        float damage;
    };
    std::vector<Hit> hits;
    // The hit is recorded without calling the base method, so the order and size of the entries
    // are exactly what the projectile and its explosion delivered.
    void OnHit(DamageType type, HitEntity* owner, float damage, const glm::vec3&, const glm::vec3&, float) override {
        hits.push_back({type, owner, damage});
    }
};

// Moves its object by a fixed velocity each physics step.
class Mover : public engine::Component {
public:
    glm::vec3 velocity{0.f};
    void OnPhysicsStep() override {
        GetTransform().SetPosition(GetTransform().Position() + velocity * engine::Time::DeltaTime());
    }
};

class ProjectileTest : public testing_support::CombatWorld {
protected:
    // The base set-up has to come first because it provides the world. The explosion object is
    // inactive while it is built, and its mask has all bits set so that no target is left out
    // because of its layer.
    void SetUp() override {
        CombatWorld::SetUp();
        world->CreateObject("ExplosionSFX").AddComponent<ExplosionSFX>();
        boom = &world->CreateObject("Boom");
        boom->SetActive(false);
        boom->AddComponent<Explosion>()->AffectedLayerMask = ~0u;
        world->ConvertToTemplate(*boom);
    }
    void Steps(int n) { Frames(n, 0.02f); }
    double Now() const { return engine::Time::GameTime(); }
    void Sync() { engine::PhysicsWorld::Of(*world)->SyncTransforms(); }

    template <class T = ShotTarget>
    T& Entity(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f)) {
        // The body is kinematic, so neither the impact nor the explosion's force pushes the target
        // out of place. Its health is far above the 120 damage that one shot can do with the
        // template's values.
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        o.AddComponent<engine::Body>()->SetIsKinematic(true);
        auto* e = o.AddComponent<T>();
        e->Health.Setup(10000.f, 10000.f);
        return *e;
    }
    // A projectile template of the kind: a small sphere on a body without gravity, a trail
    // child, explosion 100 over 5 with force 500, direct hit 20.
    template <class T>
    engine::SceneObject& ProjectileTemplate(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = o.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        // At the 20 units per second used below, the sphere moves 0.4 per step, as much as its own
        // diameter. Continuous collision keeps such steps from skipping over a contact.
        body->SetContinuousCollision(true);
        engine::SceneObject& trail = world->CreateObject("Trail");
        trail.GetTransform().SetParent(&o.GetTransform(), false);
        trail.SetActive(false);
        auto* p = o.AddComponent<T>();
        p->ExplosionPrefab.object.Reset(boom);
        p->Trail.Reset(&trail);
        p->ExplosionRange = 5.f;
        p->ExplosionDamage = 100.f;
        p->ExplosionForce = 500.f;
        p->ProjectileDamage = 20.f;
        world->ConvertToTemplate(o);
        return o;
    }
    template <class T>
    T& Fire(engine::SceneObject& prefab, glm::vec3 at, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f)) {
        auto* p = pool->GetFromPool<T>(&prefab, at, rotation);
        EXPECT_NE(p, nullptr);
        // The pool has just placed the object, so the physics world is brought up to date with its
        // new position before the shot flies.
        Sync();
        return *p;
    }
    // Writes the same multiplier to each level of the stat, so the result doesn't depend on which
    // upgrade level the hero has.
    Player& HeroWithExplosionStats(float damageMult, float forceMult) {
        engine::SceneObject& o = world->CreateObject("Hero");
        auto& hero = *o.AddComponent<Player>();
        for (auto [stat, value] : {std::pair{StatsList::ExplosionDamageMult, damageMult},
                                   std::pair{StatsList::ExplosionForceMult, forceMult}}) {
            StatsMas entry;
            entry.stat = stat;
            entry.values.assign(StatsMas::LevelCount, value);
            hero.stats.upgradeValues.push_back(entry);
        }
        return hero;
    }

    // Points to the shared explosion template, which belongs to the world; SetUp fills it in
    // before each test.
    engine::SceneObject* boom = nullptr;
};

TEST_F(ProjectileTest, HerosRocketExplodesByHisStatsAndAnNpcsByTheTemplate) {
    engine::SceneObject& rocket = ProjectileTemplate<BallisticProjectile>("Rocket");
    Player& hero = HeroWithExplosionStats(1.5f, 2.f);
    ShotTarget& npc = Entity("Npc", glm::vec3(0.f, 50.f, 0.f));
    struct Case {
        const char* what;
        HitEntity* owner;
        float damage, force;
    };
    // The hero's multipliers turn 100 damage into 150 and 500 force into 1000, while the NPC's
    // shot keeps the template's numbers. The direct hit stays at 20 for both, since these stats
    // apply to the explosion.
    for (const Case& c : {Case{"hero", &hero, 150.f, 1000.f}, Case{"npc", &npc, 100.f, 500.f}}) {
        SCOPED_TRACE(c.what);
        auto& p = Fire<BallisticProjectile>(rocket, glm::vec3(0.f));
        p.Init(c.owner, Projectile::KeepTemplateValue, Projectile::KeepTemplateValue, DamageType::Explosion, 0.f);
        EXPECT_FLOAT_EQ(p.finalExplosionDamage, c.damage);
        EXPECT_FLOAT_EQ(p.finalExplosionForce, c.force);
        EXPECT_EQ(p.ProjectileDamage, 20.f);
        EXPECT_TRUE(p.Trail->ActiveSelf());
        // Hands the projectile back, so the next case starts from a released one and must not
        // inherit the hero's multiplied values.
        p.DeInit();
    }
}

TEST_F(ProjectileTest, RocketHitsWhatItTouchesFirstThenExplodesAndLeavesItsTrailBehind) {
    engine::SceneObject& rocket = ProjectileTemplate<BallisticProjectile>("Rocket");
    engine::SceneObject& smoke = world->CreateObject("Smoke");
    smoke.SetActive(false);
    auto* particles = smoke.AddComponent<engine::ParticleSystem>();
    particles->RateOverTime = 50.f;
    // Particles live 10 s but the detached trail lasts 2 s. When the count is 0 at the end, they
    // were cleared with the trail and didn't simply age out.
    particles->StartLifetime = 10.f;
    world->ConvertToTemplate(smoke);
    auto* ballistic = rocket.GetComponent<BallisticProjectile>();
    ballistic->DetachedTrail.object.Reset(&smoke);
    ballistic->DetachedTrailLifeTime = 2.f;

    ShotTarget& wall = Entity("Wall", glm::vec3(6.f, 0.f, 0.f), glm::vec3(1.f, 4.f, 4.f));
    // The shooter stands 50 units up, well outside the explosion range of 5, so it takes no part
    // in the hits.
    ShotTarget& shooter = Entity("Shooter", glm::vec3(0.f, 50.f, 0.f));
    auto& p = Fire<BallisticProjectile>(rocket, glm::vec3(0.f));
    // A negative damage or force keeps the template's value, which is why the direct hit below is
    // still 20.
    p.Init(&shooter, -1.f, -1.f, DamageType::Bullet, 0.f);
    // The trail has to be looked up now, while it is still a child of the rocket; after the hit it
    // is detached and can't be found this way.
    engine::SceneObject* trail = p.GetComponentInChildren<engine::ParticleSystem>() ?
                                     &p.GetComponentInChildren<engine::ParticleSystem>()->Owner() : nullptr;
    ASSERT_NE(trail, nullptr);
    p.rigidBody->SetVelocity(glm::vec3(20.f, 0.f, 0.f));
    const engine::Ref<engine::SceneObject> projectileObject(&p.Owner());
    // The wall's near face is at x = 5.5, so the sphere of radius 0.2 touches it with its centre
    // at 5.3, after about 0.27 s or 14 steps. The cap of 100 steps keeps a miss from looping on.
    for (int i = 0; i < 100 && projectileObject->ActiveSelf(); ++i) Steps(1);
    ASSERT_FALSE(projectileObject->ActiveSelf());  // back in the pool

    ASSERT_EQ(wall.hits.size(), 2u);
    EXPECT_EQ(wall.hits[0].type, DamageType::Bullet);  // the direct hit first
    EXPECT_EQ(wall.hits[0].damage, 20.f);
    EXPECT_EQ(wall.hits[1].type, DamageType::Explosion);
    EXPECT_EQ(wall.hits[1].owner, &shooter);
    // The explosion's damage isn't pinned to an exact number, but so close to the wall more than
    // half of the full 100 must arrive.
    EXPECT_GT(wall.hits[1].damage, 50.f);

    // The trail stays where the rocket was, without emitting, for its life time.
    const double contact = Now();
    auto* smokeLeft = trail->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(trail->ActiveSelf());
    // If it were still a child, the trail would vanish with the deactivated rocket and move along
    // with its next flight.
    EXPECT_EQ(trail->GetTransform().Parent() == &p.GetTransform(), false);
    EXPECT_FALSE(smokeLeft->EmissionEnabled);
    EXPECT_GT(smokeLeft->ParticleCount(), 0);
    while (trail->ActiveSelf() && Now() - contact < 5.0) Steps(1);
    EXPECT_NEAR(Now() - contact, 2.0, 0.05);
    EXPECT_EQ(smokeLeft->ParticleCount(), 0);
}

TEST_F(ProjectileTest, AreaProjectileLeavesItsAreaForFiveSecondsPastTheAreasDuration) {
    engine::SceneObject& acid = world->CreateObject("Acid");
    acid.SetActive(false);
    acid.AddComponent<engine::SphereCollider>()->SetRadius(2.f);
    auto* area = acid.AddComponent<EffectArea>();
    area->EffectDuration = 3.f;
    world->ConvertToTemplate(acid);
    engine::SceneObject& shell = ProjectileTemplate<EffectAreaProjectile>("AcidShell");
    shell.GetComponent<EffectAreaProjectile>()->AreaEffectPrefab.object.Reset(&acid);

    // The ground's top is at y = -2.5, so the shell falling at 20 units per second reaches it in
    // about 0.12 s.
    ShotTarget& ground = Entity("Ground", glm::vec3(0.f, -3.f, 0.f), glm::vec3(20.f, 1.f, 20.f));
    ShotTarget& shooter = Entity("Shooter", glm::vec3(0.f, 50.f, 0.f));
    auto& p = Fire<EffectAreaProjectile>(shell, glm::vec3(0.f));
    p.Init(&shooter);
    p.rigidBody->SetVelocity(glm::vec3(0.f, -20.f, 0.f));
    const engine::Ref<engine::SceneObject> projectileObject(&p.Owner());
    for (int i = 0; i < 100 && projectileObject->ActiveSelf(); ++i) Steps(1);
    ASSERT_FALSE(projectileObject->ActiveSelf());
    ASSERT_FALSE(ground.hits.empty());
    EXPECT_EQ(ground.hits[0].damage, 20.f);

    EffectArea* left = nullptr;
    for (EffectArea* a : world->FindObjectsOfType<EffectArea>()) left = a;
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->IsActive());
    // The area must know who fired the shell, so that its effects can be credited to the shooter.
    EXPECT_EQ(left->areaInitiator.Get(), &shooter);
    const double contact = Now();
    engine::SceneObject& areaObject = left->Owner();
    while (areaObject.ActiveSelf() && Now() - contact < 20.0) Steps(1);
    // The area's own 3 s plus the 5 s it is kept afterwards make 8 s from the contact to its
    // release.
    EXPECT_NEAR(Now() - contact, 8.0, 0.05);
}

TEST_F(ProjectileTest, HomingMissileFliesToItsWaypointThenToItsPointAndGoesBack) {
    engine::SceneObject& missile = ProjectileTemplate<HomingProjectile>("Missile");
    auto* homing = missile.GetComponent<HomingProjectile>();
    // The waypoint is an offset from the launch position: fired from (0, 10, 0) without rotation,
    // the missile heads for (0, 10, 5).
    homing->FirstPoint = glm::vec3(0.f, 0.f, 5.f);
    homing->Speed = 10.f;

    // A first missile goes back to the pool; its copy, issued again, flies with its collider off.
    auto& first = Fire<HomingProjectile>(missile, glm::vec3(0.f, 10.f, 0.f));
    first.Init(nullptr);
    first.DeInit();
    // This target sits on the first leg, halfway to the waypoint. A missile that kept its collider
    // on from the earlier use would hit it.
    ShotTarget& inTheWay = Entity("InTheWay", glm::vec3(0.f, 10.f, 2.5f));
    auto& p = Fire<HomingProjectile>(missile, glm::vec3(0.f, 10.f, 0.f));
    // The rest of the test depends on getting the same object again, since it is about state left
    // over from the first use.
    ASSERT_EQ(&p, &first);
    p.Init(glm::vec3(3.f, 10.f, 9.f), nullptr, -1.f, -1.f, DamageType::Explosion, 0.f);
    int steps = 0;
    while (p.homingToFirstPos && steps < 100) {
        Steps(1);
        ++steps;
    }
    // At speed 10 a step covers 0.2 units, so the 5 units to the waypoint take 25 steps. Arrival
    // counts within 0.1 of the point, and then the collider comes on for the second leg.
    EXPECT_EQ(steps, 25);
    EXPECT_TRUE(inTheWay.hits.empty());
    EXPECT_TRUE(p.sphereCollider->Enabled());
    EXPECT_LT(glm::distance(p.GetTransform().Position(), glm::vec3(0.f, 10.f, 5.f)), 0.1f + 1e-4f);

    // 5 units to the point: half a second, then, arrived, it goes back to the pool.
    world->DestroyImmediate(&inTheWay.Owner());
    // From (0, 10, 5) to (3, 10, 9) is (3, 0, 4), a length of 5. After 24 steps the missile has
    // flown 4.8 units and must still be out; six more steps take it past the half second it needs.
    Steps(24);
    EXPECT_TRUE(p.Owner().ActiveSelf());
    Steps(6);
    EXPECT_FALSE(p.havePosition);
    EXPECT_FALSE(p.Owner().ActiveSelf());
}

TEST_F(ProjectileTest, HomingMissileReachesAMovingEntityAndAGoneOneEndsItsLegWhereItWas) {
    engine::SceneObject& missile = ProjectileTemplate<HomingProjectile>("Missile");
    missile.GetComponent<HomingProjectile>()->FirstPoint = glm::vec3(0.f, 2.f, 2.f);
    ShotTarget& runner = Entity("Runner", glm::vec3(15.f, 0.f, 10.f));
    // The runner moves 4 units per second along z, so the missile has to keep updating its aim;
    // flying to the position seen at launch would miss.
    runner.Owner().AddComponent<Mover>()->velocity = glm::vec3(0.f, 0.f, 4.f);
    ShotTarget& shooter = Entity("Shooter", glm::vec3(0.f, 50.f, 0.f));

    auto& p = Fire<HomingProjectile>(missile, glm::vec3(0.f));
    p.Init(&runner, &shooter, -1.f, -1.f, DamageType::Explosion, 0.f);
    const engine::Ref<engine::SceneObject> missileObject(&p.Owner());
    // The cap allows 10 s of flight, so a missile that keeps circling its target fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 500 && missileObject->ActiveSelf(); ++i) Steps(1);
    ASSERT_FALSE(missileObject->ActiveSelf());
    // At least two hits are required, the direct one and the explosion's, and the direct one must
    // come first.
    ASSERT_GE(runner.hits.size(), 2u);
    EXPECT_EQ(runner.hits[0].damage, 20.f);  // the direct hit, by the shooter
    EXPECT_EQ(runner.hits[0].owner, &shooter);

    ShotTarget& quitter = Entity("Quitter", glm::vec3(15.f, 0.f, 0.f));
    auto& q = Fire<HomingProjectile>(missile, glm::vec3(0.f));
    q.Init(&quitter, &shooter, -1.f, -1.f, DamageType::Explosion, 0.f);
    while (q.homingToFirstPos) Steps(1);
    // Ten steps put the missile on its way to the entity before that entity is destroyed, so the
    // loss happens in the middle of the second leg.
    Steps(10);
    world->DestroyImmediate(&quitter.Owner());
    for (int i = 0; i < 200 && q.Owner().ActiveSelf(); ++i) Steps(1);
    EXPECT_FALSE(q.Owner().ActiveSelf()) << "arrived where the target was, it went back";
    // The last known position serves as a fixed point once the entity is gone, and reaching it
    // clears the flag just as for a missile sent to a point.
    EXPECT_FALSE(q.havePosition);
}

}  // namespace
