// A summoned shark's marker deciding what comes, the jaws' bite, and the enemy shark's short
// life after its first bite.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/body/HitEntity.h"
#include "game/population/sharks/SharkAttackManager.h"
#include "game/population/sharks/SharkAttackOnTrigger.h"
#include "game/population/sharks/SharkWaterCheck.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "support/TestWorld.h"

namespace {

// Tests place a marker or a shark, step frames so that physics contacts arrive, and then look at
// which copies the pool has out. The two shark templates are bare objects, told apart by identity
// alone.
class SharkTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Contacts drive these tests, so physics is installed before any body or collider is made.
        engine::PhysicsWorld::Install(*world);
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        hub = world->CreateObject("GameManager").AddComponent<game::GameManager>();
    }
    // A static box; a trigger on the water layer when `water`.
    engine::SceneObject& Box(const char* name, const glm::vec3& centre, const glm::vec3& size, bool water) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(centre);
        // Sea and quay may have the same shape; the layer and the trigger flag are what set them
        // apart.
        if (water) o.SetLayer(game::SharkWaterCheck::WaterLayer);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(water);
        return o;
    }
    // The hero: tagged "Player", a free body with a ball and a health of 200.
    game::HitEntity& Hero(const glm::vec3& at) {
        engine::SceneObject& o = world->CreateObject("Hero");
        o.SetTag("Player");
        o.GetTransform().SetPosition(at);
        auto* body = o.AddComponent<engine::Body>();
        // Nothing holds him up, so gravity would carry him away from the place the checks count
        // on.
        body->SetUseGravity(false);
        o.AddComponent<engine::SphereCollider>();
        auto* health = o.AddComponent<game::HitEntity>();
        health->Health.Setup(200.f, 200.f);
        hub->Characters.Reset(&o.GetTransform());
        return *health;
    }
    // An inactive template standing by for the pool.
    engine::SceneObject& Template(const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    // The marker, taken from the pool at `at`: a kinematic body with a trigger box.
    game::SharkWaterCheck& Marker(const glm::vec3& at) {
        // The marker in play is a copy, so the template gets its components and links before Issue
        // is called. Staying inactive, the template touches nothing itself.
        engine::SceneObject& tpl = Template("Shark Marker");
        auto* body = tpl.AddComponent<engine::Body>();
        // A kinematic body stays where it is put, while a falling one could reach something else
        // first.
        body->SetIsKinematic(true);
        tpl.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* check = tpl.AddComponent<game::SharkWaterCheck>();
        enemy = &Template("Enemy Shark");
        ridden = &Template("Ridden Shark");
        markerTemplate = &tpl;
        check->enemyShark.Reset(enemy);
        check->controllerShark.Reset(ridden);
        return Issue(at);
    }
    game::SharkWaterCheck& Issue(const glm::vec3& at) {
        // The quaternion takes w first, so this is no rotation. The result is the pool's copy, not
        // the template.
        engine::SceneObject* marker = pool->GetFromPool(markerTemplate, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        return *marker->GetComponent<game::SharkWaterCheck>();
    }
    // The copies of a template the pool has out.
    int Out(engine::SceneObject* tpl) const {
        int n = 0;
        // Looks at root objects alone and adds 1 for each active copy; the template itself is
        // inactive and does not count.
        world->ForEachRoot([&](engine::SceneObject& o) { n += o.ActiveInHierarchy() && pool->PrefabOf(&o) == tpl; });
        return n;
    }
    // Null when none is out, and the last match when there are several, so callers check that Out
    // is 1 before using it.
    engine::SceneObject* OutCopy(engine::SceneObject* tpl) const {
        engine::SceneObject* found = nullptr;
        world->ForEachRoot([&](engine::SceneObject& o) {
            if (o.ActiveInHierarchy() && pool->PrefabOf(&o) == tpl) found = &o;
        });
        return found;
    }

    game::PoolManager* pool = nullptr;
    game::GameManager* hub = nullptr;
    engine::SceneObject* enemy = nullptr;
    engine::SceneObject* ridden = nullptr;
    engine::SceneObject* markerTemplate = nullptr;
};

TEST_F(SharkTest, TheMarkersFirstContactDecidesWhichSharkComes) {
    struct Case {
        const char* where;
        bool water;
        const char* line;
    };
    for (const Case& c : {Case{"water", true, "in water Sea"}, Case{"land", false, "Out of water Quay"}}) {
        SCOPED_TRACE(c.where);
        SetUp();
        engine::LogCapture log;
        // The box reaches 20 from the origin, so at z = -50 he is clear of it. 15 ahead of him is
        // z = -35, far from the marker at z = 3, so the two expected places cannot be confused.
        Hero({0.f, 0.f, -50.f});
        Box(c.water ? "Sea" : "Quay", {0.f, 0.f, 0.f}, {40.f, 4.f, 40.f}, c.water);
        const glm::vec3 at{2.f, 0.f, 3.f};
        game::SharkWaterCheck& marker = Marker(at);
        // Held as a Ref so that the checks can tell a marker back in the pool from one that was
        // destroyed.
        const engine::Ref<game::SharkWaterCheck> ref(&marker);
        Frames(3);
        EXPECT_TRUE(log.Contains(c.line));
        engine::SceneObject* comes = c.water ? ridden : enemy;
        ASSERT_EQ(Out(comes), 1);
        EXPECT_EQ(Out(c.water ? enemy : ridden), 0);
        // The rideable one 15 ahead of the hero (facing +z), the enemy where the marker stood.
        const glm::vec3 expected = c.water ? glm::vec3(0.f, 0.f, -35.f) : at;
        EXPECT_LT(glm::distance(OutCopy(comes)->GetTransform().Position(), expected), 1e-3f);
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_FALSE(ref->Owner().ActiveSelf()) << "the marker went back to the pool";
        EXPECT_EQ(ref->InWater, c.water);
        TearDown();
    }
}

TEST_F(SharkTest, AMarkerThatTouchesNothingGoesBackWithoutAShark) {
    engine::LogCapture log;
    Hero({0.f, 0.f, 0.f});
    game::SharkWaterCheck& marker = Marker({0.f, 100.f, 0.f});
    const engine::Ref<game::SharkWaterCheck> ref(&marker);
    // At 60 frames a second this stops 0.2 s short of the time-out; the 24 frames below add 0.4 s
    // and so end 0.2 s past it.
    Frames(int(60 * (game::SharkWaterCheck::NothingTouchedTimeOut - 0.2f)));
    EXPECT_TRUE(ref->Owner().ActiveSelf());
    Frames(24);
    EXPECT_FALSE(ref->Owner().ActiveSelf());
    EXPECT_EQ(Out(enemy) + Out(ridden), 0);
    EXPECT_TRUE(log.Contains("touched nothing"));

    // Issued again into the water, it still decides.
    Box("Sea", {0.f, 0.f, 0.f}, {40.f, 4.f, 40.f}, true);
    // Uses Issue, not Marker, which would make new templates and repoint `ridden`. A reissued
    // marker must not carry over its earlier time-out.
    Issue({0.f, 0.f, 10.f});
    Frames(3);
    EXPECT_EQ(Out(ridden), 1);
}

// The shark with its health, its jaws' bite volume (hidden) over the hero and no agent.
class EnemySharkTest : public SharkTest {
protected:
    void SetUp() override {
        SharkTest::SetUp();
        engine::SceneObject& o = world->CreateObject("Shark");
        auto* body = o.AddComponent<engine::Body>();
        body->SetIsKinematic(true);
        health = o.AddComponent<game::VehicleStatus>();
        health->Health.Setup(500.f, 500.f);
        engine::SceneObject& jaws = world->CreateObject("Jaws");
        jaws.GetTransform().SetParent(&o.GetTransform(), false);
        auto* volume = jaws.AddComponent<engine::SphereCollider>();
        volume->SetIsTrigger(true);
        // With the shark at the origin, this reaches a hero at the origin but not one 30 away.
        volume->SetRadius(1.5f);
        bite = jaws.AddComponent<game::SharkAttackOnTrigger>();
        shark = o.AddComponent<game::SharkAttackManager>();
        shark->vehicleStatus.Reset(health);
        shark->attackTrigger.Reset(&jaws);
        // Called once the links are set, since the reset closes the jaws through attackTrigger.
        shark->ResetShark();
    }
    // The half rounds to the nearest frame: 2.9 s is 174 frames, and a product just below that
    // would otherwise be cut to 173.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    game::SharkAttackManager* shark = nullptr;
    game::SharkAttackOnTrigger* bite = nullptr;
    game::VehicleStatus* health = nullptr;
};

TEST_F(EnemySharkTest, EachBiteTakesFiftyFromTheHeroOnFootAndNoneWhileHeDrives) {
    game::HitEntity& hero = Hero({0.f, 0.f, 0.f});
    // He already stands inside the bite volume, so this shows that closed jaws do no harm.
    Frames(2);
    EXPECT_FALSE(shark->attackTrigger->ActiveSelf()) << "the jaws start closed";
    EXPECT_FLOAT_EQ(hero.Health.Current, 200.f);

    shark->AttackStart();
    Frames(2);
    // One bite takes 50 although the contact lasts longer than the moment it began.
    EXPECT_FLOAT_EQ(hero.Health.Current, 150.f);
    shark->AttackEnded();
    Frames(2);
    EXPECT_FALSE(shark->attackTrigger->ActiveSelf());

    hub->playerIsDriving = true;
    shark->AttackStart();
    Frames(2);
    // Closing the jaws ends the contact, so the next opening begins a new one and can bite again.
    // The whole test takes a few frames after the first bite, well within the five seconds the
    // shark has left.
    shark->AttackEnded();
    EXPECT_FLOAT_EQ(hero.Health.Current, 150.f) << "seated in a vehicle he is safe";

    hub->playerIsDriving = false;
    shark->AttackStart();
    Frames(2);
    EXPECT_FLOAT_EQ(hero.Health.Current, 100.f);
}

TEST_F(EnemySharkTest, TheSharkDiesFiveSecondsAfterItsFirstBiteAndComesBackAfresh) {
    // Out of reach of the jaws, so the shark's end can only come from the time that AttackStart
    // sets running, not from a hit.
    Hero({0.f, 0.f, 30.f});
    const int before = hub->sharkKilled;
    shark->followPlayer = true;
    shark->AttackStart();
    // isDead is set as soon as the end is pending, while health->Dead stays false until the end
    // comes.
    EXPECT_TRUE(shark->isDead);
    Seconds(2.f);
    // Later bites do not put the end off.
    shark->AttackEnded();
    shark->AttackStart();
    // 2 s and 2.9 s make 4.9 s, just short of the end, and 0.2 s more make 5.1 s. Had the second
    // bite started the time afresh, the end would have come at 7 s.
    Seconds(2.9f);
    EXPECT_FALSE(health->Dead);
    EXPECT_TRUE(shark->followPlayer);
    Seconds(0.2f);
    EXPECT_TRUE(health->Dead);
    EXPECT_FALSE(shark->followPlayer);
    EXPECT_EQ(hub->sharkKilled, before + 1);

    // Switched off before its end, a shark comes back without one pending.
    engine::SceneObject& o = shark->Owner();
    o.SetActive(true);
    // Dead and the health belong to VehicleStatus; the test puts them back so that another death
    // would show.
    health->Dead = false;
    health->Health.Setup(500.f, 500.f);
    shark->AttackStart();
    Seconds(1.f);
    // About 4 s are left at this point. Were the end still pending after the switch, it would fall
    // within the 6 s run below.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FALSE(shark->isDead);
    EXPECT_FALSE(shark->attackTrigger->ActiveSelf());
    Seconds(6.f);
    EXPECT_FALSE(health->Dead);
}

}  // namespace
