/*
 * Checks areas that act on whatever is inside their trigger sphere, and a meter that sums damage
 * over a period. Activate lists what is already inside, later physics steps add and remove what
 * crosses the edge, and the kinds built on this grow the sphere or hurt the listed entities once a
 * second. Time moves only through Steps, at 0.02 s a step, so each wait is a count of steps: 50
 * make a second. Entities are kinematic, so they stay where a test puts them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/CombatWorld.h"
#include "game/combat/areas/DPSMeter.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/areas/EffectGrowingArea.h"
#include "game/combat/fx/EffectVisuals.h"
#include "game/population/BodyPartDamageReciever.h"

using namespace game;

namespace {

// Counts the hits it takes and takes them as any entity would; may run something after each.
class CountingEntity : public HitEntity {
public:
    int hits = 0;
    std::function<void()> afterHit;
    void OnHit(DamageType type, HitEntity* owner, float damage, const glm::vec3& point, const glm::vec3& direction,
               float reduction) override {
        // Counted before the base class handles the hit, while the callback runs last, when the
        // damage is already taken. The callback may destroy other entities or the area in the
        // middle of its tick.
        ++hits;
        HitEntity::OnHit(type, owner, damage, point, direction, reduction);
        if (afterHit) afterHit();
    }
};

class EffectAreaTest : public testing_support::CombatWorld {
protected:
    double Now() const { return engine::Time::GameTime(); }
    // Physics steps of 0.02 s, one per frame.
    void Steps(int n) { Frames(n, 0.02f); }

    engine::SceneObject& Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
        engine::SceneObject& o = world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(parent, false);
        o.GetTransform().SetPosition(position);
        return o;
    }
    CountingEntity& Entity(const std::string& name, glm::vec3 position, float health) {
        engine::SceneObject& o = Object(name, position);
        o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* body = o.AddComponent<engine::Body>();
        body->SetIsKinematic(true);
        auto* e = o.AddComponent<CountingEntity>();
        e->Health.Setup(health, health);
        return *e;
    }
    // An area of the kind with a sphere trigger, on all layers, switched on (a timed area waits
    // for its activation).
    template <class T>
    T& Area(float duration, float radius = 5.f) {
        engine::SceneObject& o = world->CreateObject("Area");
        // The object stays off until collider, duration and layers are set, since switching it on
        // is what makes the area read them. A duration of 0 means a permanent area, which is
        // active from that moment.
        o.SetActive(false);
        o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* area = o.AddComponent<T>();
        area->EffectDuration = duration;
        area->AffectedLayers = ~0u;
        o.SetActive(true);
        // Activation asks physics what overlaps the sphere, so the new positions must be known
        // there first.
        engine::PhysicsWorld::Of(*world)->SyncTransforms();
        return *area;
    }
};

TEST_F(EffectAreaTest, DamageAreaHitsEachEntityOnceASecondAndDropsTheDead) {
    CountingEntity& sturdy = Entity("Sturdy", glm::vec3(1.f, 0.f, 0.f), 10000.f);
    // Two more colliders that pass their hits on to the same entity. The area sees three colliders
    // but must list one entity, or a tick would hurt it three times.
    for (const char* name : {"Arm", "Leg"}) {
        engine::SceneObject& part = Object(name, glm::vec3(1.f, 0.f, 0.f), &sturdy.GetTransform());
        part.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        part.AddComponent<BodyPartDamageReciever>()->RerouteEntity.Reset(&sturdy);
    }
    CountingEntity& frail = Entity("Frail", glm::vec3(-1.f, 0.f, 0.f), 150.f);
    Human& initiator = Hero(glm::vec3(0.f, 100.f, 0.f));
    auto& area = Area<DamageOverTimeArea>(10.f);
    Steps(1);
    // Starts the one-second count here, so the first tick does not depend on how long the world
    // has already run.
    area.lastTicTime = float(Now());
    area.Activate(&initiator);
    ASSERT_EQ(area.affectedHitEntities.size(), 2u);

    // 51 steps are 1.02 s and hold one tick of 100 damage. Frail goes from 150 to 50, dies on the
    // second tick and leaves the list, so the third tick reaches only Sturdy.
    Steps(51);  // a little over a second
    EXPECT_EQ(sturdy.hits, 1);
    EXPECT_EQ(sturdy.Health.Current, 10000.f - 100.f);
    EXPECT_EQ(sturdy.LastHitOwner.Get(), &initiator);
    EXPECT_EQ(frail.hits, 1);
    Steps(50);
    EXPECT_EQ(sturdy.hits, 2);
    EXPECT_EQ(frail.hits, 2);
    EXPECT_TRUE(frail.IsDead());
    EXPECT_EQ(area.affectedHitEntities.size(), 1u);
    Steps(50);
    EXPECT_EQ(sturdy.hits, 3);
    EXPECT_EQ(frail.hits, 2);
}

TEST_F(EffectAreaTest, DamageTickSurvivesAHitThatDestroysTheNextEntityAndTheArea) {
    CountingEntity& first = Entity("First", glm::vec3(1.f, 0.f, 0.f), 10000.f);
    CountingEntity& second = Entity("Second", glm::vec3(-1.f, 0.f, 0.f), 10000.f);
    CountingEntity& third = Entity("Third", glm::vec3(0.f, 0.f, 1.f), 10000.f);
    auto& area = Area<DamageOverTimeArea>(10.f);
    area.Activate(nullptr);
    ASSERT_EQ(area.affectedHitEntities.size(), 3u);
    engine::SceneObject* areaObject = &area.Owner();
    (void)first, (void)second, (void)third;
    // The first listed destroys the next one and the area itself.
    auto* hitter = dynamic_cast<CountingEntity*>(area.affectedHitEntities[0].Get());
    auto* victim = dynamic_cast<CountingEntity*>(area.affectedHitEntities[1].Get());
    auto* last = dynamic_cast<CountingEntity*>(area.affectedHitEntities[2].Get());
    ASSERT_TRUE(hitter && victim && last);
    // While the first entity is being hit, the next one and the area itself disappear. The tick
    // must not touch either afterwards and must stop there, which is why the third entity ends
    // with no hit.
    hitter->afterHit = [&] {
        world->DestroyImmediate(&victim->Owner());
        world->DestroyImmediate(areaObject);
    };
    Steps(55);
    EXPECT_EQ(hitter->hits, 1);
    EXPECT_EQ(last->hits, 0);
}

TEST_F(EffectAreaTest, GrowingAreaGrowsByItsRateUntilItFirstPassesTheTop) {
    engine::SceneObject& o = world->CreateObject("Area");
    o.SetActive(false);
    auto* sphere = o.AddComponent<engine::SphereCollider>();
    auto& area = *o.AddComponent<EffectGrowingArea>();
    area.EffectDuration = 100.f;
    area.MinRadius = 1.f;
    area.MaxRadius = 3.f;
    area.GrowPerSecond = 2.f;
    o.SetActive(true);
    // Switching the object on prepares the sphere, with the smallest radius and as a trigger, but
    // leaves it disabled until the area is activated.
    EXPECT_EQ(sphere->Radius(), 1.f);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_FALSE(sphere->Enabled());
    area.Activate();
    EXPECT_TRUE(sphere->Enabled());

    Steps(1);
    EXPECT_NEAR(area.currRadius, 1.04f, 1e-5f);
    float last = area.currRadius;
    int steps = 1;
    // At 2 units a second a step adds 0.04, so growing from 1 past 3 takes about 50 steps. The
    // limit of 100 only keeps a sphere that does not grow from looping forever.
    while (area.currRadius <= 3.f && steps < 100) {
        Steps(1);
        ++steps;
        EXPECT_NEAR(area.currRadius - last, 0.04f, 1e-4f);
        last = area.currRadius;
    }
    EXPECT_GT(area.currRadius, 3.f);
    EXPECT_LT(area.currRadius, 3.04f + 1e-4f);  // the first value above the top, not clamped
    // Once past the top the radius must hold still, and the collider must have the same value as
    // the area.
    Steps(10);
    EXPECT_EQ(area.currRadius, last);
    EXPECT_EQ(sphere->Radius(), last);

    area.Deactivate();
    area.Activate();  // each activation starts again
    EXPECT_EQ(sphere->Radius(), 1.f);
}

TEST_F(EffectAreaTest, TimedAreaEndsAfterItsDurationAndPermanentAreaFollowsItsObject) {
    auto& timed = Area<EffectArea>(2.f);
    engine::SceneObject& look = world->CreateObject("Look");
    auto* visual = look.AddComponent<BaseGameObjectsVFX>();
    timed.VisualEffects.Reset(visual);
    Entity("Inside", glm::vec3(1.f, 0.f, 0.f), 100.f);
    EXPECT_FALSE(timed.IsActive());
    const double start = Now();
    timed.Activate();
    EXPECT_TRUE(timed.IsActive());
    EXPECT_TRUE(visual->IsActive());
    EXPECT_EQ(timed.affectedColliders.size(), 1u);
    while (timed.IsActive() && Now() - start < 5.0) Steps(1);
    EXPECT_GE(Now() - start, 2.0 - 1e-4);  // game time is kept in floats
    // The area can end only on a step, so the allowance is one step of 0.02 s and a little for
    // rounding.
    EXPECT_LT(Now() - start, 2.0 + 0.03);
    // The end of an area undoes its activation: the list is emptied, the trigger is switched off
    // and the visual is hidden.
    EXPECT_TRUE(timed.affectedColliders.empty());
    EXPECT_FALSE(timed.TriggerCollider->Enabled());
    EXPECT_FALSE(visual->IsActive());

    auto& permanent = Area<EffectArea>(0.f);
    EXPECT_TRUE(permanent.IsActive());
    // Four seconds, twice the life of the timed area above; a permanent area ends only with its
    // object.
    Steps(200);
    EXPECT_TRUE(permanent.IsActive());
    permanent.Owner().SetActive(false);
    EXPECT_FALSE(permanent.IsActive());
    permanent.Owner().SetActive(true);
    EXPECT_TRUE(permanent.IsActive());
}

TEST_F(EffectAreaTest, AreaListsWhatEntersOnItsLayersUnlessIgnored) {
    auto& area = Area<EffectArea>(0.f);
    area.AffectedLayers = 1u << 0;
    // All three begin 20 away from a sphere of radius 5, so they get into the list by entering the
    // trigger and not by being there at the start. One is on the ignore list, one is on layer 3
    // while the area takes only layer 0, and the walker alone qualifies.
    CountingEntity& ignored = Entity("Ignored", glm::vec3(0.f, 0.f, 20.f), 100.f);
    area.SetIgnorable({engine::Ref<engine::Collider>(ignored.GetComponent<engine::Collider>())});
    CountingEntity& walker = Entity("Walker", glm::vec3(0.f, 0.f, 20.f), 100.f);
    CountingEntity& other = Entity("OtherLayer", glm::vec3(0.f, 0.f, 20.f), 100.f);
    other.Owner().SetLayer(3);
    Steps(2);
    for (CountingEntity* e : {&ignored, &walker, &other}) e->GetTransform().SetPosition(glm::vec3(1.f, 0.f, 0.f));
    Steps(3);
    ASSERT_EQ(area.affectedColliders.size(), 1u);
    EXPECT_EQ(&area.affectedColliders[0]->Owner(), &walker.Owner());
    walker.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 20.f));
    Steps(3);
    EXPECT_TRUE(area.affectedColliders.empty());
}

TEST_F(EffectAreaTest, DpsMeterLogsTheDamageOfItsPeriod) {
    engine::SceneObject& o = world->CreateObject("Dummy");
    auto* meter = o.AddComponent<DPSMeter>();
    meter->OnHit(DamageType::Bullet, nullptr, 30.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    meter->OnHit(DamageType::Bullet, nullptr, 25.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    engine::LogCapture log;
    // 495 steps are 9.9 s and 505 are 10.1 s, on either side of the meter's 10 s period. The two
    // hits sum to 30 + 25 = 55, which over 10 s is 5.5 a second, and the sum then starts again
    // from 0.
    Steps(495);
    EXPECT_FALSE(log.Contains("Total damage"));
    Steps(10);
    EXPECT_TRUE(log.Contains("Total damage: 55 DPS: 5.5"));
    EXPECT_EQ(meter->curDmg, 0.f);
}

}  // namespace
