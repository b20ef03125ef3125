/*
 * Exercises the registry that keeps track of hit entities: who is registered, who was killed, who
 * counts as the player, who hears an alarm, who is found near a point and what a clean-up sends
 * back to the pool. The world, the registry and the pool come from the shared fixture, and the
 * tests fill them with bare entities, NPCs, human bodies or pooled copies. Alarm tests read the
 * `heard` list, whose entries have the form "listener <- disturber" in the order of the calls.
 * Time moves only through Frames, so a test without it runs within a single moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/CombatWorld.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/EntityManager.h"
#include "game/player/body/HitEntity.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

using namespace game;
using testing_support::ListeningNPC;

namespace {

class EntityManagerTest : public testing_support::CombatWorld {
protected:
    // Makes a bare HitEntity that is neither an NPC nor a Human, for the cases where the registry
    // must tell these apart. Tests that need it in the registry call Register on it themselves.
    HitEntity& Entity(const char* name, glm::vec3 position = glm::vec3(0.f)) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return *o.AddComponent<HitEntity>();
    }
    using Names = std::vector<std::string>;
};

TEST_F(EntityManagerTest, RegisteringAgainForgetsTheKill) {
    HitEntity& e = Entity("E");
    registry.Register(e);
    // Registering twice must not count twice: the single OnDeath below has to be enough to end the
    // registration.
    registry.Register(e);
    EXPECT_TRUE(registry.IsRegistered(e));
    registry.OnDeath(e);
    EXPECT_FALSE(registry.IsRegistered(e));
    EXPECT_TRUE(registry.EntityWasKilled(e));
    // Registered and killed exclude each other here, so an entity that comes back to life must
    // lose its killed mark when it registers again.
    registry.Register(e);
    EXPECT_TRUE(registry.IsRegistered(e));
    EXPECT_FALSE(registry.EntityWasKilled(e));
}

TEST_F(EntityManagerTest, ThePlayerIsTheFirstHumanBodyDrivenHere) {
    HitEntity& plain = Entity("Plain");
    // A HitEntity that is not a Human is passed in on purpose; the registry must go on answering
    // null rather than take it for the player.
    registry.RegisterPlayer(plain);
    EXPECT_EQ(registry.Player(), nullptr);
    Human& remote = Hero();
    // Remote is changed after the body exists and nothing is registered again, so Player() has to
    // look at the flag when it is asked. That is also why clearing the flag further down moves the
    // answer from `hero` back to `remote`, the body made earlier.
    remote.Remote = true;
    EXPECT_EQ(registry.Player(), nullptr);
    Human& hero = Hero();
    EXPECT_EQ(registry.Player(), &hero);
    remote.Remote = false;
    EXPECT_EQ(registry.Player(), &remote);
    world->Destroy(&remote.Owner());
    // The frame lets the destruction take effect before the registry is asked again; the answer
    // must then fall to the next body and not keep pointing at the lost one.
    Frames(1);
    EXPECT_EQ(registry.Player(), &hero);
}

TEST_F(EntityManagerTest, OnlyTheHerosLastHitRaisesThePlayerKill) {
    Human& hero = Hero();
    HitEntity& other = Entity("Other");
    std::vector<HitEntity*> kills;
    registry.PlayerKillEvent.Add(&hero.Owner(), [&](HitEntity* victim) { kills.push_back(victim); });

    HitEntity& a = Entity("A");
    HitEntity& b = Entity("B");
    registry.Register(a);
    registry.Register(b);
    // LastHitOwner alone separates the two victims: `a` was last hit by the hero, `b` by another
    // entity. Both deaths count as kills in the registry, but only the one of `a` reaches the
    // event.
    a.LastHitOwner.Reset(&hero);
    b.LastHitOwner.Reset(&other);
    registry.OnDeath(a);
    registry.OnDeath(b);
    EXPECT_EQ(kills, (std::vector<HitEntity*>{&a}));
    EXPECT_TRUE(registry.EntityWasKilled(a));
    EXPECT_TRUE(registry.EntityWasKilled(b));
    EXPECT_FALSE(registry.IsRegistered(b));
}

TEST_F(EntityManagerTest, DestroyedEntitiesLeaveEverySet) {
    Hero();
    // Taken after the hero is made, so his own entries belong to the baseline and only what the
    // NPCs leave behind can change the count.
    const size_t before = registry.EntryCount();
    for (int round = 0; round < 3; ++round) {
        std::vector<engine::SceneObject*> made;
        for (int i = 0; i < 100; ++i) {
            BaseStatusNPC& npc = Npc("Npc", Faction::Gang, glm::vec3(float(i), 0.f, 0.f), ActionType::Coward);
            registry.RegisterPlayer(npc);
            // Each NPC raises an alarm as disturber and victim at once, so that whatever the
            // registry remembers about alarms has to be dropped along with the registration.
            registry.OverallAlarm(&npc, &npc, glm::vec3(0.f), 1.f);
            // Odd numbers die, even ones live: of the 100 NPCs 50 are destroyed as killed and 50
            // as registered, so both kinds of entry must disappear. Repeating this for three
            // rounds would show any remainder growing.
            if (i % 2) registry.OnDeath(npc);
            made.push_back(&npc.Owner());
        }
        for (engine::SceneObject* o : made) world->Destroy(o);
        Frames(1);
        EXPECT_EQ(registry.EntryCount(), before);
    }
}

// --- area alarms ------------------------------------------------------------------------

TEST_F(EntityManagerTest, AnAlarmPassesAtOnceThenWaitsTwoSeconds) {
    Hero();
    Npc("Coward", Faction::Civilian, glm::vec3(1, 0, 0), ActionType::Coward);
    HitEntity& thug = Npc("Thug", Faction::Gang, glm::vec3(2, 0, 0));
    // The wait runs from the last alarm that was let through, not from the last attempt. The try
    // at 1.5 s is refused and does not restart the wait, or the one at 2 s would come only 0.5 s
    // later and fail. The alarm at 2 s starts a new wait, so 3.75 s is too early (1.75 s) and 4 s
    // is exactly enough.
    const float times[] = {0.f, 1.5f, 2.f, 3.75f, 4.f};
    const bool heardAt[] = {true, false, true, false, true};
    float now = 0.f;
    for (size_t i = 0; i < std::size(times); ++i) {
        while (now < times[i]) {
            // Steps of 0.25 s add up without rounding in a float, and all the times are multiples
            // of it, so `now` meets each of them exactly. This matters because the waits of
            // exactly 2 s sit on the limit.
            Frames(1, 0.25f);
            now += 0.25f;
        }
        heard.clear();
        registry.OverallAlarm(&thug, nullptr, glm::vec3(0.f), 10.f);
        EXPECT_EQ(heard.size(), heardAt[i] ? 1u : 0u) << "alarm at " << times[i] << " s";
    }
}

TEST_F(EntityManagerTest, CowardsPoliceAndTheVictimsFriendsHearTheAlarm) {
    Hero();
    // A wall between the hero and one coward; only the wall's layer blocks the hero's sight.
    engine::SceneObject& wall = world->CreateObject("Wall");
    wall.SetLayer(13);
    wall.GetTransform().SetPosition(glm::vec3(0, 0, -3));
    wall.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4, 4, 0.5f));
    // The same bit as the wall's layer 13 above; the two have to change together, or the wall
    // stops hiding the coward behind it.
    players->PlayerSignlineMask = 1u << 13;
    Frames(1);

    // The thug is a coward within range too, which shows that a disturber does not hear his own
    // alarm.
    HitEntity& thug = Npc("Thug", Faction::Gang, glm::vec3(1, 0, 0), ActionType::Coward);
    HitEntity& victim = Npc("Victim", Faction::Civilian, glm::vec3(0, 0, 1));
    Npc("Coward", Faction::Gang, glm::vec3(2, 0, 0), ActionType::Coward);
    Npc("Cop", Faction::Police, glm::vec3(3, 0, 0));
    Npc("Friend", Faction::Civilian, glm::vec3(4, 0, 0));
    // From here on each NPC lacks one thing needed to hear. The bystander is no coward, no police
    // and not of the victim's faction; Hidden is within 10 units but behind the wall; Far stands
    // 10.5 away; Resting is inactive; and OnOurSide, though a coward, belongs to the player's
    // faction.
    Npc("Bystander", Faction::Gang, glm::vec3(5, 0, 0));
    Npc("Hidden", Faction::Civilian, glm::vec3(0, 0, -6), ActionType::Coward);
    Npc("Far", Faction::Police, glm::vec3(10.5f, 0, 0));
    Npc("Resting", Faction::Police, glm::vec3(6, 0, 0)).Owner().SetActive(false);
    Npc("OnOurSide", Faction::Player, glm::vec3(7, 0, 0), ActionType::Coward);

    registry.OverallAlarm(&thug, &victim, glm::vec3(0.f), 10.f);
    // The comparison includes the order, which here follows the order of creation. The cop appears
    // twice, while the next test, which has no victim, lists him once: naming a victim brings him
    // the second call. The victim himself is not told.
    EXPECT_EQ(heard, (Names{"Coward <- Thug", "Cop <- Thug", "Cop <- Thug", "Friend <- Thug"}));
}

TEST_F(EntityManagerTest, AnAlarmWithoutAVictimAlarmsOnlyCowardsAndPolice) {
    Hero();
    HitEntity& thug = Npc("Thug", Faction::Gang, glm::vec3(1, 0, 0));
    Npc("Cop", Faction::Police, glm::vec3(3, 0, 0));
    Npc("Friend", Faction::Civilian, glm::vec3(4, 0, 0));
    registry.OverallAlarm(&thug, nullptr, glm::vec3(0.f), 10.f);
    EXPECT_EQ(heard, (Names{"Cop <- Thug"}));
    heard.clear();
    // Without a disturber nobody is told, not even the cop who heard the alarm before.
    registry.OverallAlarm(nullptr, nullptr, glm::vec3(0.f), 10.f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EntityManagerTest, AnAlarmSurvivesListenersThatDestroyTheCrowdAndTheDisturber) {
    Hero();
    HitEntity& thug = Npc("Thug", Faction::Gang, glm::vec3(1, 0, 0));
    Npc("Cop1", Faction::Police, glm::vec3(2, 0, 0));
    Npc("Cop2", Faction::Police, glm::vec3(3, 0, 0));
    Npc("Cop3", Faction::Police, glm::vec3(4, 0, 0));
    // The callback runs while the registry is still going through its listeners, and
    // DestroyImmediate removes objects on the spot. The registry must therefore not rely on
    // entities it collected before the first call still being there.
    ListeningNPC::then = [&](ListeningNPC& npc) {
        if (npc.Owner().Name() == "Cop1") world->DestroyImmediate(world->Find("Cop2"));
        if (npc.Owner().Name() == "Cop3") world->DestroyImmediate(&thug.Owner());
    };
    HitEntity& victim = Npc("Victim", Faction::Police, glm::vec3(5, 0, 0));
    registry.OverallAlarm(&thug, &victim, glm::vec3(0.f), 10.f);
    // Cop1 is told twice because there is a victim. Cop2 is destroyed before his turn and never
    // hears. Cop3 destroys the disturber on his first call, so no second one follows.
    EXPECT_EQ(heard, (Names{"Cop1 <- Thug", "Cop1 <- Thug", "Cop3 <- Thug"}));
}

TEST_F(EntityManagerTest, ADisturberBackFromThePoolIsNotThrottled) {
    Hero();
    engine::SceneObject& thugTemplate = engine::TemplateLibrary::Of(*world).Create("Thug");
    thugTemplate.AddComponent<ListeningNPC>();
    thugTemplate.AddComponent<BaseStatusNPC>()->Faction = Faction::Gang;
    Npc("Cop", Faction::Police, glm::vec3(3, 0, 0));

    engine::SceneObject* thug = pool->GetFromPool(&thugTemplate);
    ASSERT_NE(thug, nullptr);
    registry.OverallAlarm(thug->GetComponent<BaseStatusNPC>(), nullptr, glm::vec3(0.f), 10.f);
    // This repeat comes at the same moment and is swallowed by the wait, so one entry remains.
    registry.OverallAlarm(thug->GetComponent<BaseStatusNPC>(), nullptr, glm::vec3(0.f), 10.f);
    EXPECT_EQ(heard.size(), 1u);
    pool->ReturnToPool(thug);
    // No time passes between the return and this issue, so the wait would still hold by the clock.
    // The alarm is heard only because a trip through the pool ends the wait for that disturber.
    thug = pool->GetFromPool(&thugTemplate);
    registry.OverallAlarm(thug->GetComponent<BaseStatusNPC>(), nullptr, glm::vec3(0.f), 10.f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EntityManagerTest, ASingleAlarmReachesOnlyAnNpcVictim) {
    HitEntity& thug = Entity("Thug");
    HitEntity& plain = Entity("Plain");
    HitEntity& npc = Npc("Npc", Faction::Civilian, glm::vec3(0.f));
    // The first three calls each lack something: a victim who is an NPC, a disturber, or any
    // victim. Only the last has both, so it alone leaves an entry.
    registry.SingleAlarm(&thug, &plain);
    registry.SingleAlarm(nullptr, &npc);
    registry.SingleAlarm(&thug, nullptr);
    registry.SingleAlarm(&thug, &npc);
    EXPECT_EQ(heard, (Names{"Npc <- Thug"}));
}

// --- questions --------------------------------------------------------------------------

TEST_F(EntityManagerTest, FindTakesTheNearestStrictlyInsideTheRadius) {
    struct Case {
        const char* what;
        float distance;
        float radius;
        bool found;
    };
    // The comparison is strict: an entity at distance 5 is outside radius 5, and radius 0 finds
    // nothing, not even an entity at the very centre.
    const Case cases[] = {
        {"radius 0", 0.f, 0.f, false},
        {"exactly at the radius", 5.f, 5.f, false},
        {"just inside", 4.9f, 5.f, true},
    };
    for (const Case& c : cases) {
        HitEntity& e = Entity("E", glm::vec3(c.distance, 0, 0));
        registry.Register(e);
        EXPECT_EQ(registry.Find(glm::vec3(0.f), c.radius, "Player") == &e, c.found) << c.what;
        // Each case must start without the entity of the one before. Otherwise the first one, at
        // distance 0, would be nearer than the third at 4.9 and be returned in its place.
        world->DestroyImmediate(&e.Owner());
    }
}

TEST_F(EntityManagerTest, FindKeepsTheFirstOfTwoAtOneDistanceAndSkipsTheIgnoredTag) {
    HitEntity& near = Entity("Near", glm::vec3(0, 0, 1));
    near.Owner().SetTag("Player");
    HitEntity& first = Entity("First", glm::vec3(2, 0, 0));
    HitEntity& second = Entity("Second", glm::vec3(-2, 0, 0));
    registry.Register(near);
    registry.Register(first);
    registry.Register(second);
    // Near is closest at distance 1 but carries the ignored tag. First and Second both lie at
    // distance 2, and the one registered first wins, so a later entity must be strictly nearer to
    // replace it.
    EXPECT_EQ(registry.Find(glm::vec3(0.f), 10.f, "Player"), &first);
    // First and Second still have the default tag, so ignoring "Untagged" leaves only Near.
    EXPECT_EQ(registry.Find(glm::vec3(0.f), 10.f, "Untagged"), &near);
}

TEST_F(EntityManagerTest, NpcsInRangeIncludeOneExactlyAtTheRadius) {
    Npc("AtRadius", Faction::Gang, glm::vec3(5, 0, 0));
    Npc("Beyond", Faction::Gang, glm::vec3(5.1f, 0, 0));
    Npc("Hero's side", Faction::Player, glm::vec3(1, 0, 0));
    HitEntity& plain = Entity("Plain", glm::vec3(1, 0, 0));
    registry.Register(plain);
    std::vector<std::string> names;
    for (BaseStatusNPC* npc : registry.FindAllClosestNPCs(glm::vec3(0.f), 5.f, false)) names.push_back(npc->Owner().Name());
    // The limit is inclusive here, unlike in Find: the NPC at exactly 5 is returned. The plain
    // entity and the NPC of the player's faction are nearer, at distance 1, yet both are left out.
    EXPECT_EQ(names, (Names{"AtRadius"}));
}

// --- clean-ups --------------------------------------------------------------------------

TEST_F(EntityManagerTest, ThePoliceCleanUpReturnsOnlyPoliceWithinTheRadius) {
    engine::SceneObject& copTemplate = engine::TemplateLibrary::Of(*world).Create("Cop");
    copTemplate.AddComponent<BaseStatusNPC>()->Faction = Faction::Police;
    engine::SceneObject& thugTemplate = engine::TemplateLibrary::Of(*world).Create("Thug");
    thugTemplate.AddComponent<BaseStatusNPC>()->Faction = Faction::Gang;
    engine::SceneObject* nearCop = pool->GetFromPool(&copTemplate, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    engine::SceneObject* farCop = pool->GetFromPool(&copTemplate, glm::vec3(30, 0, 0), glm::quat(1, 0, 0, 0));
    engine::SceneObject* thug = pool->GetFromPool(&thugTemplate, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));

    // The thug stands at the same spot as the near cop, so only his faction keeps him active. The
    // far cop, at 30, is beyond the radius of 20.
    registry.ReturnToPoolAllPoliceEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_FALSE(nearCop->ActiveSelf());
    EXPECT_TRUE(farCop->ActiveSelf());
    EXPECT_TRUE(thug->ActiveSelf());

    // The general clean-up ignores the police restriction and takes the thug, but it keeps to the
    // radius as well.
    registry.ReturnToPoolAllEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_FALSE(thug->ActiveSelf());
    EXPECT_TRUE(farCop->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(EntityManagerTest, TheRagdollCleanUpEndsTheRagdollsWithinTheRadiusAfterAFifthOfASecond) {
    Human& near = Body("Near", glm::vec3(50, 0, 0));
    Human& far = Body("Far", glm::vec3(150, 0, 0));
    near.ReplaceOnRagdoll(true, false);
    far.ReplaceOnRagdoll(true, false);
    auto* nearStatus = near.CurrentRagdoll()->GetComponentInChildren<RagdollStatus>();
    auto* farStatus = far.CurrentRagdoll()->GetComponentInChildren<RagdollStatus>();
    ASSERT_NE(nearStatus, nullptr);
    ASSERT_NE(farStatus, nullptr);
    ASSERT_TRUE(registry.IsLivingRagdoll(*nearStatus));

    // This call only schedules the end of the near ragdoll, 50 units away; the far one at 150 is
    // beyond the radius and must live on.
    registry.ReturnAllLivingRagdollsAroundPoint(glm::vec3(0.f), 100.f);
    // The time scale is global, so it has to be back at 1 before the test ends. Only EXPECT checks
    // stand in between, and these do not leave the test early.
    engine::Time::SetTimeScale(0.f);
    Frames(30);
    EXPECT_FALSE(near.IsDead()) << "nothing ends while the game is paused";
    engine::Time::SetTimeScale(1.f);
    // Nine frames of 0.02 s make 0.18 s, just short of the fifth of a second; two more make 0.22
    // s. Stopping at neither side on exactly 0.2 s keeps float rounding out of the result.
    Frames(9, 0.02f);
    EXPECT_FALSE(near.IsDead());
    Frames(2, 0.02f);
    EXPECT_TRUE(near.IsDead());
    EXPECT_TRUE(registry.EntityWasKilled(near));
    EXPECT_FALSE(registry.IsLivingRagdoll(*nearStatus));
    EXPECT_FALSE(far.IsDead());
    EXPECT_TRUE(registry.IsLivingRagdoll(*farStatus));
}

// A vehicle's health joins the registry each time its vehicle is issued: a wreck counts as
// killed until then, and the street clearing sends the whole vehicle home; the police's
// clearing only police cars the player does not drive.
TEST_F(EntityManagerTest, AVehiclesHealthIsRegisteredAndTheClearingSendsItsWholeVehicleHome) {
    engine::SceneObject& car = world->CreateObject("Car");
    car.SetActive(false);
    engine::SceneObject& driving = world->CreateObject("CarController");
    driving.SetActive(false);
    car.AddComponent<game::DrivableVehicle>()->VehicleControllerPrefab.Reset(&driving);
    engine::SceneObject& hull = world->CreateObject("Hull");
    // The health sits on a child, not on the root of the vehicle. Clean-ups that start from the
    // registered VehicleStatus must find their way up to the car, and it is the car's own active
    // state that is checked below.
    hull.GetTransform().SetParent(&car.GetTransform(), false);
    hull.AddComponent<game::VehicleStatus>();
    // Converted last, so that the copies contain the hull with its status.
    world->ConvertToTemplate(car);
    const auto issue = [&](float x) { return pool->GetFromPool(&car, glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0)); };
    const auto status = [](engine::SceneObject* vehicle) { return vehicle->GetComponentInChildren<game::VehicleStatus>(); };
    engine::SceneObject* nearCar = issue(10.f);
    engine::SceneObject* farCar = issue(30.f);
    ASSERT_TRUE(registry.IsRegistered(*status(nearCar)));

    registry.ReturnToPoolAllPoliceEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_TRUE(nearCar->ActiveSelf()) << "no siren, no police vehicle";
    // With a siren it is the police's, unless its template says the player drives it.
    auto* siren = nearCar->AddComponent<game::PoliceSiren>();
    // The siren is added to this issued copy and only its flag changes between the next two
    // clean-ups, so the flag alone decides whether the car stays.
    siren->playerIsdDriving = true;
    registry.ReturnToPoolAllPoliceEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_TRUE(nearCar->ActiveSelf()) << "the player's police car stays";
    siren->playerIsdDriving = false;
    registry.ReturnToPoolAllPoliceEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_FALSE(nearCar->ActiveSelf()) << "a police car goes home";
    nearCar = issue(10.f);
    registry.ReturnToPoolAllEnemiesAroundPoint(glm::vec3(0.f), 20.f);
    EXPECT_FALSE(nearCar->ActiveSelf());
    EXPECT_TRUE(farCar->ActiveSelf());

    registry.OnDeath(*status(farCar));
    EXPECT_TRUE(registry.EntityWasKilled(*status(farCar)));
    pool->ReturnToPool(farCar);
    // Both cars are back in the pool by now, so two are issued: the wreck can then come out again
    // whichever the pool hands out first, and it must be registered and no longer killed.
    for (engine::SceneObject* again : {issue(5.f), issue(6.f)}) {
        EXPECT_TRUE(registry.IsRegistered(*status(again)));
        EXPECT_FALSE(registry.EntityWasKilled(*status(again)));
    }
}

}  // namespace
