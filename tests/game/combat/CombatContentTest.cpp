/*
 * Tests the shipped combat content instead of objects built by hand. The fixture points the data
 * path at the project's content and builds a fresh world from it. One test walks a table of
 * template names and checks that the expected components and their links came through loading
 * without a warning or error. The other plays a short scene in which a pooled rocket flies into a
 * damage meter, so that templates, pool, physics and damage have to work together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/areas/DPSMeter.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/combat/fx/EffectVisuals.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/progress/powerups/PowerUpTimeStatusItem.h"
#include "game/runtime/PoolManager.h"
#include "support/TestWorld.h"

namespace {

// The project's combat templates in a world with the project's layers.
class CombatContentTest : public testing_support::WorldTest {
protected:
    // The order matters. The base sets up a default world, the data path is changed, and the world
    // is then built again so that it starts with the project's settings. The explicit reset
    // destroys the old world first; assigning alone would construct the new one while the old one
    // still lived.
    void SetUp() override {
        WorldTest::SetUp();
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        world.reset();
        world = std::make_unique<engine::World>();
    }
    // Layers are shared beyond a single world, so the built-in set is restored for the tests that
    // follow, after the base has finished with this one.
    void TearDown() override {
        WorldTest::TearDown();
        engine::Layers::ResetToBuiltIn();
    }
    engine::SceneObject* Template(const std::string& name) { return engine::TemplateLibrary::Of(*world).Find(name); }
};

TEST_F(CombatContentTest, EveryCombatTemplateLoadsCleanly) {
    // The check is a plain function pointer, so the lambdas in the table cannot capture anything
    // and work on the object passed in alone.
    struct Case {
        const char* name;
        bool (*has)(const engine::SceneObject&);
    };
    const Case cases[] = {
        {"Combat/RocketExplosion", [](const engine::SceneObject& o) { return o.GetComponent<game::Explosion>() != nullptr; }},
        {"Combat/GrenadeExplosion", [](const engine::SceneObject& o) { return o.GetComponent<game::Explosion>() != nullptr; }},
        {"Combat/LandingExplosion", [](const engine::SceneObject& o) { return o.GetComponent<game::Explosion>() != nullptr; }},
        {"Combat/SmashExplosion", [](const engine::SceneObject& o) { return o.GetComponent<game::Explosion>() != nullptr; }},
        {"Combat/ExplosionSFX", [](const engine::SceneObject& o) { return o.GetComponent<game::ExplosionSFX>() != nullptr; }},
        {"Combat/Rocket",
         [](const engine::SceneObject& o) {
             // Finding the component is not enough: a link that was not resolved while loading
             // would leave one of these references empty.
             const auto* p = o.GetComponent<game::BallisticProjectile>();
             return p && p->DetachedTrail && p->ExplosionPrefab && p->Trail;
         }},
        {"Combat/HomingMissile", [](const engine::SceneObject& o) { return o.GetComponent<game::HomingProjectile>() != nullptr; }},
        {"Combat/AcidShell",
         [](const engine::SceneObject& o) {
             const auto* p = o.GetComponent<game::EffectAreaProjectile>();
             return p && p->AreaEffectPrefab;
         }},
        {"Combat/AcidPool",
         [](const engine::SceneObject& o) {
             // Besides the link to its visuals, the pool must have a positive growth rate, which
             // would not hold if the value were left at zero.
             const auto* a = o.GetComponent<game::DamageOverTimeArea>();
             return a && a->VisualEffects && a->GrowPerSecond > 0.f;
         }},
        {"Combat/ComboVisuals",
         [](const engine::SceneObject& o) {
             // The four kinds of effect are looked up separately below the object, so losing any
             // one of them fails the case.
             return o.GetComponentInChildren<game::BaseParticlesVFX>(true) &&
                    o.GetComponentInChildren<game::BaseGameObjectsVFX>(true) &&
                    o.GetComponentInChildren<game::BaseComboVFX>(true) &&
                    o.GetComponentInChildren<game::TrailedComboVFX>(true);
         }},
        {"Combat/DPSMeter", [](const engine::SceneObject& o) { return o.GetComponent<game::DPSMeter>() != nullptr; }},
        {"Combat/PowerUpStatusItem",
         [](const engine::SceneObject& o) {
             const auto* item = o.GetComponent<game::PowerUpTimeStatusItem>();
             return item && item->ShowedImage && item->Filler && item->TimerText && item->ShowDescriptionOnClick;
         }},
    };
    // Opened before the first lookup, so messages raised while templates are being found are
    // counted at the end.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* t = Template(c.name);
        // A missing template ends the whole test, since the check below dereferences it. A failed
        // check lets the remaining templates run, and the trace names the one concerned.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(c.has(*t));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CombatContentTest, ContentRocketExplodesOnAWallAndTheDpsMeterCountsIt) {
    // The pool has to exist before the rocket is requested through PoolManager::Instance() below.
    world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
    world->Instantiate(*Template("Combat/ExplosionSFX"));
    // The meter stands on the rocket's path, 8 units along x, and is what the rocket runs into.
    // glm::quat takes w first, so (1, 0, 0, 0) means no rotation.
    engine::SceneObject& meter = world->Instantiate(*Template("Combat/DPSMeter"), glm::vec3(8.f, -0.9f, 0.f),
                                                    glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* rocket = game::PoolManager::Instance().GetFromPool<game::BallisticProjectile>(
        Template("Combat/Rocket"), glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    ASSERT_NE(rocket, nullptr);
    // The objects have just been placed, so the physics world is brought up to date with their
    // transforms before anything moves.
    engine::PhysicsWorld::Of(*world)->SyncTransforms();
    rocket->Init(nullptr, -1.f, -1.f, game::DamageType::Explosion, 0.f);
    // At 30 units per second a frame of 0.02 s covers 0.6 units, so the 8 units to the meter take
    // about 14 frames, well within the limit of 100.
    rocket->rigidBody->SetVelocity(glm::vec3(30.f, 0.f, 0.f));
    // The object is watched through a Ref of its own, because the rocket is expected to be
    // switched off during the loop.
    const engine::Ref<engine::SceneObject> flying(&rocket->Owner());
    for (int i = 0; i < 100 && flying->ActiveSelf(); ++i) Frames(1, 0.02f);
    // The loop also ends when its 100 frames run out, so this check tells a hit from a rocket
    // still in flight.
    EXPECT_FALSE(flying->ActiveSelf());
    // The direct hit of 50 and the explosion's share of 100 at the meter.
    EXPECT_GT(meter.GetComponent<game::DPSMeter>()->curDmg, 50.f + 50.f);
}

}  // namespace
