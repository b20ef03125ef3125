// The boss spot: it spawns its boss only once the mission stands at the named step.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/ObjectBossRespawner.h"
#include "tests/game/missions/QwestWorld.h"

using namespace game;

namespace {

// Boss spots are built on top of the mission world, so a test can name a step and then drive the
// mission to it. Template() goes first, because Spot() takes the template it is to spawn.
class BossRespawnerTest : public qwest_test::QwestWorld {
protected:
    engine::SceneObject& Template(const std::string& name, Faction faction) {
        engine::SceneObject& t = engine::TemplateLibrary::Of(*world).Create(name);
        t.AddComponent<HumanoidStatusNPC>()->Faction = faction;
        return t;
    }
    // The spot is off while its fields are set, so the component first comes on with its template,
    // mission and step in place. Switching it on at the end makes it look for the first time.
    ObjectBossRespawner& Spot(engine::SceneObject& prefab, const std::string& quest, const std::string& task) {
        engine::SceneObject& spot = world->CreateObject("Boss spot");
        spot.SetActive(false);
        auto* r = spot.AddComponent<ObjectBossRespawner>();
        r->ObjectPrefab.object.Reset(&prefab);
        r->ObjectType = RespawnedObjectType::Entity;
        r->QuestName = quest;
        r->TaskName = task;
        spot.SetActive(true);
        return *r;
    }
};

TEST_F(BossRespawnerTest, WithoutAStepTheBossComesAtOnceAndANonBossNever) {
    ObjectBossRespawner& boss = Spot(Template("Boss", Faction::Boss), "", "");
    EXPECT_NE(boss.GetControlledObject(), nullptr);
    EXPECT_FALSE(boss.IsInvoking(ObjectBossRespawner::CheckName));

    engine::LogCapture log;
    ObjectBossRespawner& thug = Spot(Template("Thug", Faction::Gang), "", "");
    // 200 frames of 0.02 s are 4 s, room for several looks at one a second. The single error
    // counted below shows that a wrong template is reported once and not at each look.
    Frames(200, 1.f / 50.f);
    EXPECT_EQ(thug.GetControlledObject(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Boss respawner Boss spot: its template is not a boss"));
}

TEST_F(BossRespawnerTest, TheBossWaitsForItsMissionStep) {
    Qwest* heist = Mission("Heist", 3);
    Qwest* other = Mission("Other", 2);
    other->TasksList[1]->TaskText = "Heist step 1";
    Load();
    manager->StartQwest(heist);
    manager->StartQwest(other);
    engine::LogCapture log;
    engine::SceneObject& prefab = Template("Boss", Faction::Boss);
    ObjectBossRespawner& r = Spot(prefab, "Heist", "Heist step 1");
    StepOf(*other).Forward();  // the same text in another mission is not it
    // This is 3 s, so the spot has looked more than once while the other mission stood at the same
    // text.
    Frames(150, 1.f / 50.f);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
    EXPECT_TRUE(r.IsInvoking(ObjectBossRespawner::CheckName));

    // Switched off, it stops looking; on again, it looks afresh.
    r.Owner().SetActive(false);
    EXPECT_FALSE(r.IsInvoking(ObjectBossRespawner::CheckName));
    r.Owner().SetActive(true);
    StepOf(*heist).Forward();
    EXPECT_EQ(r.GetControlledObject(), nullptr) << "it looks once a second";
    // 55 frames of 0.02 s are 1.1 s, just past the one-second wait that began when the spot was
    // switched on again.
    Frames(55, 1.f / 50.f);
    ASSERT_NE(r.GetControlledObject(), nullptr);
    EXPECT_EQ(pool->PrefabOf(r.GetControlledObject()), &prefab);
    EXPECT_TRUE(log.Contains("Heist step 1"));
    EXPECT_FALSE(r.IsInvoking(ObjectBossRespawner::CheckName)) << "found, it stops looking";

    // Once the mission has moved on, a boss that left does not come back.
    r.Owner().SetActive(false);
    // The boss leaves and the mission steps on while the spot is off, so no look can fall between
    // the two. The 2 s after switching on then find the mission past the named step.
    pool->ReturnToPool(r.GetControlledObject());
    StepOf(*heist).Forward();
    r.Owner().SetActive(true);
    Frames(100, 1.f / 50.f);
    EXPECT_EQ(r.GetControlledObject(), nullptr);
}

}  // namespace
