/*
 * Exercises the traffic manager by calling its ticks directly instead of waiting for them, then
 * reads its public counters and lists. Most tests follow one path: set the caps and the police
 * relation, spawn with SpawnOne, return objects to the pool, and check that the counters come back
 * down. Frames is used where game time matters, as for cooldowns, fast spawn areas and the delayed
 * start. Tests that run DeferredStart themselves lay the roads again afterwards, because the start
 * replaces them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrafficFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/traffic/FastSpawnArea.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/QualityManager.h"
#include "engine/core/Time.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

using namespace game;
using traffic_testing::TrafficWorld;

namespace {

class TrafficManagerTest : public TrafficWorld {
protected:
    void SetUp() override {
        TrafficWorld::SetUp();
        // A fixed seed makes the random choices of a spawn repeat from run to run.
        engine::Random::SetSeed(102);
        FarRoads();
    }
    // The one car spawned on the far lanes.
    DrivableVehicle* SpawnOne() {
        // Success is read from the growth of the list, so a tick that adds no car gives null. The
        // tick also handles pedestrians, which is why tests comparing pool counts may set their
        // maximum to 0.
        const size_t before = manager->spawnedVehicle.size();
        manager->SlowUpdate();
        return manager->spawnedVehicle.size() > before ? manager->spawnedVehicle.back().Get() : nullptr;
    }
};

TEST_F(TrafficManagerTest, PoliceComeByTheWantedStars) {
    manager->CopsPerStar = 1;
    Frames(70, 1.f / 60.f);  // past the first cooldown
    // Read from the manager rather than written as numbers, so the last two checks compare with
    // what it really held before the police came.
    const int32_t vehicles = manager->MaxCountVehicles, pedestrians = manager->MaxCountPedestrians;
    // The values fit one star for each 2 points of hostility, capped at 5: -1.9 falls short of the
    // first, -10 gives 5 and -40 still gives 5. With one car per star, the police quota equals the
    // star count.
    const struct {
        float relation;
        bool spawn;
        int32_t stars;
    } cases[] = {{-1.9f, false, 0}, {-2.f, true, 1}, {-10.f, true, 5}, {-40.f, true, 5}, {4.f, false, 0}, {12.f, false, 0}};
    for (const auto& c : cases) {
        SetPolice(c.relation);
        EXPECT_EQ(manager->CheckCopsSpawn(), c.spawn) << c.relation;
        EXPECT_EQ(manager->currStarsCount, c.stars) << c.relation;
        EXPECT_EQ(manager->maxCopsVehicle, c.stars) << c.relation;
    }
    // The maxima follow the stars of the evaluation before: 5 stars raise both to 6, and once
    // the stars are gone the densities the police raised go back.
    SetPolice(-10.f);
    manager->CheckCopsSpawn();
    // The first call only records the 5 stars; this second one applies them to the maxima.
    manager->CheckCopsSpawn();
    EXPECT_EQ(manager->MaxCountVehicles, 6);
    EXPECT_EQ(manager->MaxCountPedestrians, 6);
    SetPolice(0.f);
    // This evaluation finds no stars but still works from the 5 recorded before, so the maxima
    // stay at 6 until the next call.
    manager->CheckCopsSpawn();
    EXPECT_EQ(manager->MaxCountVehicles, 6) << "one evaluation late";
    manager->CheckCopsSpawn();
    EXPECT_EQ(manager->MaxCountVehicles, vehicles);
    EXPECT_EQ(manager->MaxCountPedestrians, pedestrians);
}

TEST_F(TrafficManagerTest, PoliceCarsFillTheirQuotaThenPauseForTheCooldown) {
    manager->CopsPerStar = 1;
    manager->CopsSpawnCooldown = 1.f;
    // Well above what is spawned here, so the limit met below comes from the stars and not from
    // this setting.
    manager->MaxCountVehicles = 20;
    SetPolice(-10.f);
    Frames(70, 1.f / 60.f);  // past the first cooldown
    // Written again after the frames, so the evaluation starts from exactly -10 whatever the
    // elapsed time did to the relation.
    SetPolice(-10.f);
    engine::LogCapture log;
    int policeCars = 0, ordinary = 0;
    // Six ticks fill the maximum of 6: the quota of 5 goes to police cars, and the place left over
    // goes to an ordinary one.
    for (int i = 0; i < 6; ++i) {
        DrivableVehicle* car = SpawnOne();
        ASSERT_NE(car, nullptr) << i;
        (car->GetComponent<PoliceSiren>() ? policeCars : ordinary)++;
        SetPolice(-10.f);
    }
    EXPECT_EQ(policeCars, 5);
    EXPECT_EQ(ordinary, 1);
    EXPECT_EQ(SpawnOne(), nullptr) << "at 5 stars both maxima are 6";
    EXPECT_EQ(manager->currentCopsVehicleCount, 5);
    EXPECT_TRUE(log.Contains("Spawm police cars"));
    EXPECT_EQ(GameManager::Instance(), nullptr) << "no hub in this world; the police list is the hub's";
    // A police car back in the pool frees its slot, but the quota restarted its cooldown only
    // when it was full: the next police car waits for it.
    pool->ReturnToPool(&manager->spawnedVehicle.front().Get()->Owner());
    // The count falls from 5 to 4, which also shows that the first car spawned was a police car.
    EXPECT_EQ(manager->currentCopsVehicleCount, 4);
    EXPECT_FALSE(manager->CheckCopsSpawn());
    // 70 frames at 1/60 s are about 1.17 s, just over the cooldown of 1 s.
    Frames(70, 1.f / 60.f);
    SetPolice(-10.f);
    EXPECT_TRUE(manager->CheckCopsSpawn());
}

TEST_F(TrafficManagerTest, RobotCarQuotaFollowsThePlayerLevel) {
    // Only its presence in the world is needed; the level is then set through the static SetLevel,
    // and the cast keeps the unused reference from raising a warning.
    auto& info = *world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    (void)info;
    manager->SetTransformersMaxCount(7);
    EXPECT_EQ(manager->TransformersMaxCountOnHighLevel, 6);
    // The levels sit on both sides of each boundary: up to 8 the quota is a third of the
    // high-level 6, from 9 two thirds, from 17 all of it.
    for (auto [level, quota] : {std::pair{1, 2}, {8, 2}, {9, 4}, {16, 4}, {17, 6}, {50, 6}}) {
        PlayerInfoManager::SetLevel(level);
        EXPECT_EQ(manager->TransformersMaxCount(), quota) << "level " << level;
    }
}

TEST_F(TrafficManagerTest, EveryCountComesBackWhateverReturnsFirst) {
    const int32_t idle = InPool();
    // Which pooled parts go back on their own before the car does.
    const std::vector<std::vector<std::string>> orders = {{}, {"driver"}, {"dummy"}, {"dummy", "driver"}, {"driver", "dummy"}};
    // Each order must end at the same counts, whether the car takes its parts home with it or
    // finds some already gone. A part counted twice would leave the pool count below idle.
    for (const auto& first : orders) {
        DrivableVehicle* car = SpawnOne();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(manager->currentVehicleCount, 1);
        TrafficDriver* driver = car->GetComponentInChildren<TrafficDriver>();
        DummyDriver* dummy = car->DummyDriver.Get();
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(driver->From()->Point.x, 150.f) << "started on the lane it stands on";
        EXPECT_EQ(car->GetVehicleStatus()->Faction, Faction::Civilian) << "the driver's side";
        EXPECT_EQ(InPool(), idle + 4) << "the car, its driver, the seated driver and his model";
        for (const std::string& part : first) pool->ReturnToPool(part == "driver" ? &driver->Owner() : &dummy->Owner());
        // Fetched before the car goes back, then read afterwards to see that its faction was
        // cleared. This relies on the pool keeping returned objects instead of destroying them.
        VehicleStatus* status = car->GetVehicleStatus();
        pool->ReturnToPool(&car->Owner());
        EXPECT_EQ(InPool(), idle) << "car, driver, seated driver and model all back";
        EXPECT_EQ(manager->currentVehicleCount, 0);
        EXPECT_TRUE(manager->spawnedVehicle.empty());
        EXPECT_TRUE(manager->spawnableVeicle.empty());
        EXPECT_EQ(status->Faction, Faction::NoneFaction);
    }
}

TEST_F(TrafficManagerTest, ATickAtTheMaximaSpawnsNothing) {
    manager->MaxCountVehicles = 2;
    manager->MaxCountPedestrians = 0;
    ASSERT_NE(SpawnOne(), nullptr);
    ASSERT_NE(SpawnOne(), nullptr);
    EXPECT_EQ(SpawnOne(), nullptr);
    EXPECT_EQ(manager->currentVehicleCount, 2);
    // Going back to the pool must itself take the car off the manager's list and lower the count;
    // the test does neither by hand.
    pool->ReturnToPool(&manager->spawnedVehicle.front().Get()->Owner());
    EXPECT_NE(SpawnOne(), nullptr) << "a car back in the pool makes room";
}

TEST_F(TrafficManagerTest, PointsNearTheCameraAreNeverUsed) {
    // These replace the far roads laid in SetUp, and the empty second network leaves no pavement
    // either.
    RoadNetwork near, none;
    const SectorGrid grid = sectors->Grid();
    for (RoadPoint* p : graph.Chain({{20, 0, -40}, {20, 0, 0}, {20, 0, 40}}, 2)) near.AddPoint(p, grid);
    manager->SetRoadPoints(std::move(near), std::move(none));
    // Repeated ticks, so that one unlucky random choice cannot pass for the rule.
    for (int i = 0; i < 20; ++i) manager->SlowUpdate();
    EXPECT_EQ(manager->currentVehicleCount, 0);
    EXPECT_TRUE(manager->spawnedVehicle.empty());
}

TEST_F(TrafficManagerTest, AnOccupiedLaneIsSkippedAndAFullPointYieldsNothing) {
    FarRoads(1);
    // All layers are checked, so a car already standing on a lane is noticed whatever layer it is
    // on.
    manager->CollisionDetectionLayes = ~0u;
    // Higher than the 6 lane starts, so that if the count stops at 6 or below, the lanes are the
    // reason and not the cap.
    manager->MaxCountVehicles = 10;
    for (int i = 0; i < 10; ++i) {
        manager->SlowUpdate();
        // Lets the world step with the new car in it before the next tick looks for a free lane.
        Frames(2, 0.02f);
    }
    // One lane each way at three points: at most one car per lane start.
    EXPECT_LE(manager->currentVehicleCount, 6);
    // The lower bound keeps the test from passing when nothing spawns at all.
    EXPECT_GE(manager->currentVehicleCount, 1);
}

TEST_F(TrafficManagerTest, ClearingTheTrafficSendsEverythingHome) {
    // Without pedestrians, the pool count below reflects the cars and their parts alone.
    manager->MaxCountPedestrians = 0;
    const int32_t idle = InPool();
    ASSERT_NE(SpawnOne(), nullptr);
    ASSERT_NE(SpawnOne(), nullptr);
    // Turning traffic off does two things: it returns what is already out, and it makes later
    // ticks spawn nothing.
    manager->AllowSpawnTraffic(false);
    EXPECT_EQ(InPool(), idle);
    EXPECT_EQ(manager->currentVehicleCount, 0);
    EXPECT_EQ(SpawnOne(), nullptr) << "spawning is off";
    manager->AllowSpawnTraffic(true);
    EXPECT_NE(SpawnOne(), nullptr);
}

TEST_F(TrafficManagerTest, RobotCarsComeAtOnceInAFastSpawnAreaUpToTheirQuota) {
    world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    PlayerInfoManager::SetLevel(1);
    DrivableCar& robotCar = Car("Robot Car");
    engine::SceneObject& robot = Inactive("Robot");
    // An easily recognised value, looked for later on the car to show that its health comes from
    // the robot template.
    robot.AddComponent<HumanoidStatusNPC>()->Health.Max = 300.f;
    robotCar.Owner().AddComponent<CarTransformer>()->NPCRobotPrefab.object.Reset(&robot);
    manager->TransformerVehiclesPrefab.emplace_back(&robotCar);
    manager->TransformerAutopilotPrefab.Reset(Inactive("Robot Autopilot").AddComponent<TransformerAutopilot>());
    manager->MaxCountVehicles = 10;
    manager->TransformerSpawnCooldown = 0.5f;  // below 1 s: never outside an area
    // The start is run by hand once the robot car is registered. It replaces the road networks
    // with those it loads, so the handmade ones are laid again after it.
    manager->DeferredStart();
    FarRoads();
    // More than a second of game time has to pass, so that a last stay at time 0 counts as outside
    // an area.
    Frames(70, 1.f / 60.f);
    // With a quota of one, a single robot car is enough to fill it.
    EXPECT_EQ(manager->TransformersMaxCount(), 1);
    FastSpawnArea::lastTimeTriggerStay = 0.f;
    DrivableVehicle* car = SpawnOne();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<CarTransformer>(), nullptr) << "outside an area, with a cooldown below 1 s";
    // Stamping the current time stands in for the hero touching an area's trigger.
    FastSpawnArea::lastTimeTriggerStay = float(engine::Time::GameTime());
    EXPECT_TRUE(FastSpawnArea::PlayerInArea());
    car = SpawnOne();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetComponent<CarTransformer>(), nullptr);
    EXPECT_EQ(car->GetVehicleStatus()->Faction, Faction::Transformer);
    EXPECT_EQ(car->GetVehicleStatus()->Health.Max, 300.f) << "the robot's health";
    EXPECT_EQ(car->DummyDriver.Get(), nullptr) << "a robot car seats nobody";
    EXPECT_EQ(manager->currentTransformersCount, 1);
    // Kept aside because car is about to be reused for the next spawn, and this one has to be
    // returned at the end.
    DrivableVehicle* robotCarOut = car;
    car = SpawnOne();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<CarTransformer>(), nullptr) << "the quota is full";
    Frames(70, 1.f / 60.f);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea()) << "a second after the hero was last inside";
    pool->ReturnToPool(&robotCarOut->Owner());
    EXPECT_EQ(manager->currentTransformersCount, 0);
    // The stamp is static and would outlive this test, so it is put back.
    FastSpawnArea::lastTimeTriggerStay = 0.f;
}

TEST_F(TrafficManagerTest, StoredDensitiesFollowTheirWriteRules) {
    // Pedestrians are held between 3 and 7, so 2 becomes 3 and 9 becomes 7.
    for (auto [stored, kept] : {std::pair{5, 5}, {2, 3}, {9, 7}, {4, 4}}) {
        QualityManager::SetCountPedestrians(stored);
        EXPECT_EQ(QualityManager::CountPedestrians(), kept) << stored;
    }
    // Cars are held between 3 and 4. The last pair of each list decides what the manager shows
    // afterwards: 0 kept as 3 here, and 4 pedestrians above.
    for (auto [stored, kept] : {std::pair{3, 3}, {5, 4}, {0, 3}}) {
        QualityManager::SetCountVehicles(stored);
        EXPECT_EQ(QualityManager::CountVehicles(), kept) << stored;
    }
    EXPECT_EQ(manager->MaxCountVehicles, 3) << "the running traffic takes the stored densities";
    EXPECT_EQ(manager->MaxCountPedestrians, 4);
}

TEST_F(TrafficManagerTest, ClearingSparesTheCarThePlayerDrives) {
    manager->MaxCountPedestrians = 0;
    DrivableVehicle* taken = SpawnOne();
    ASSERT_NE(SpawnOne(), nullptr);
    // The manager learns which car to spare from this component: the last vehicle together with
    // the flag that the player is inside.
    auto* entry = world->CreateObject("Entry").AddComponent<PlayerInteractionsManager>();
    entry->LastDrivableVehicle.Reset(taken);
    entry->inVehicle = true;
    manager->ClearTraffic();
    ASSERT_EQ(manager->spawnedVehicle.size(), 1u);
    EXPECT_EQ(manager->spawnedVehicle[0].Get(), taken) << "not taken away under him";
    EXPECT_EQ(manager->currentVehicleCount, 1);
}

TEST_F(TrafficManagerTest, CalmingThePoliceSendsTheirCarsHome) {
    manager->MaxCountVehicles = 10;
    Frames(70, 1.f / 60.f);
    // At -4 there are two stars, enough for two police cars; at 0 the third spawn is an ordinary
    // one, which gives the calming something to leave alone.
    SetPolice(-4.f);
    ASSERT_NE(SpawnOne(), nullptr);
    SetPolice(-4.f);
    ASSERT_NE(SpawnOne(), nullptr);
    SetPolice(0.f);
    ASSERT_NE(SpawnOne(), nullptr);
    ASSERT_EQ(manager->currentCopsVehicleCount, 2);
    manager->CalmDownCops();
    EXPECT_EQ(manager->currentCopsVehicleCount, 0);
    EXPECT_EQ(manager->currentVehicleCount, 1) << "the ordinary car stays";
}

TEST_F(TrafficManagerTest, AnOfficerLetOutGivesHisCarsSlotBackOnceWhateverGoesHomeFirst) {
    manager->MaxCountVehicles = 10;
    // With no cooldown, each turn of the loop can get a new police car straight away.
    manager->CopsSpawnCooldown = 0.f;
    Frames(70, 1.f / 60.f);
    // The car's slot may be released by the officer's death, by his return or by the car's return.
    // The cases vary which comes first and whether there is an officer at all.
    const struct {
        const char* what;
        bool deadInSeat, carFirst, noOfficer;
    } cases[] = {{"alive, he goes home first", false, false, false},
                 {"alive, the car goes home first", false, true, false},
                 {"killed in his seat", true, false, false},
                 {"a seated driver with nobody to get out as", false, false, true}};
    for (const auto& c : cases) {
        Frames(2, 1.f / 60.f);
        SetPolice(-2.f);
        DrivableVehicle* car = SpawnOne();
        ASSERT_NE(car, nullptr) << c.what;
        ASSERT_NE(car->GetComponent<PoliceSiren>(), nullptr) << c.what;
        Autopilot* pilot = car->GetComponentInChildren<Autopilot>(true);
        DummyDriver* dummy = car->DummyDriver.Get();
        ASSERT_NE(pilot, nullptr) << c.what;
        ASSERT_NE(dummy, nullptr) << c.what;
        ASSERT_EQ(manager->currentCopsVehicleCount, 1) << c.what;
        // The seated driver is pooled and can be handed out again, so its template is remembered
        // here and restored below; otherwise the case without an officer would spoil later ones.
        const engine::Ref<engine::SceneObject> npcTemplate = dummy->DriverNPC;
        if (c.noOfficer) dummy->DriverNPC.Reset();
        // Two ways out of the seat: death releases the slot immediately, while getting out alive
        // keeps it taken until something goes home.
        if (c.deadInSeat) dummy->DriverDie();
        else pilot->DropPassangers();
        EXPECT_TRUE(pilot->DriverExit) << c.what;
        EXPECT_EQ(pilot->DriverWasKilled, c.deadInSeat) << c.what;
        EXPECT_EQ(manager->currentCopsVehicleCount, c.deadInSeat ? 0 : 1) << c.what << ": a dead officer frees it at once";
        Frames(3, 1.f / 60.f);
        engine::SceneObject* officer = pilot->instanceDriver.Get() ? &pilot->instanceDriver->Owner() : nullptr;
        // Held through a reference, since returning the car first may affect the officer before he
        // is looked at again.
        const engine::Ref<engine::SceneObject> officerRef(officer);
        EXPECT_EQ(officer != nullptr, !c.noOfficer) << c.what << ": the officer got out (a dead one falls out)";
        dummy->DriverNPC = npcTemplate;
        // With the relation at 0, no new police car is called for while this one is being put
        // away.
        SetPolice(0.f);
        if (c.carFirst) pool->ReturnToPool(&car->Owner());
        // An officer who is no longer active is already home and must not be returned a second
        // time.
        if (engine::SceneObject* o = officerRef.Get(); o && o->ActiveSelf()) pool->ReturnToPool(o);
        if (!c.carFirst) pool->ReturnToPool(&car->Owner());
        EXPECT_EQ(manager->currentCopsVehicleCount, 0) << c.what << ": freed once";
        // The checks above do not stop the loop, so the counter is cleared to keep a failure in
        // one case out of the next.
        manager->currentCopsVehicleCount = 0;
    }
}

TEST_F(TrafficManagerTest, RaceCarsAreCountedAndSeated) {
    const int32_t idle = InPool();
    // This spawn does not go through the tick, yet it uses the same counter and pool, so returning
    // the car must undo it in the same way.
    DrivableVehicle* car = manager->SpawnConcreteVehicleForRace(saloon, glm::vec3(150, 0, 10), "Racer", true);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->Owner().CompareTag("Racer"));
    EXPECT_EQ(manager->currentVehicleCount, 1);
    EXPECT_NE(car->DummyDriver.Get(), nullptr);
    pool->ReturnToPool(&car->Owner());
    EXPECT_EQ(manager->currentVehicleCount, 0);
    EXPECT_EQ(InPool(), idle);
}

TEST_F(TrafficManagerTest, APedestrianComesFromItsSectorsMix) {
    manager->MaxCountVehicles = 0;
    engine::SceneObject& walker = Pedestrian("Walker");
    engine::SceneObject& markers = world->CreateObject("Markers");
    engine::SceneObject& marker = world->CreateObject("Marker");
    // The manager is given the parent object, and the marker is found beneath it. It is then
    // placed at the middle point of the pavement chain, so that its mix applies there.
    marker.GetTransform().SetParent(&markers.GetTransform(), false);
    marker.GetTransform().SetPosition(glm::vec3(160, 0, 0));
    marker.AddComponent<CivilianWeightObject>()->Distribution.Chances.push_back({engine::Ref<engine::SceneObject>(&walker), 1.f});
    manager->CiviliansWeightPoints.Reset(&markers);
    manager->DeferredStart();
    FarRoads();
    // Run after the roads are laid again, so the mix is worked out for the handmade points and not
    // for those of the start.
    manager->InitDistribution();
    manager->SlowUpdate();
    ASSERT_EQ(manager->spawnedNpcs.size(), 1u);
    // The walker is the only entry in the mix, so the choice is certain and the template can be
    // checked exactly.
    EXPECT_EQ(pool->PrefabOf(&manager->spawnedNpcs[0].Get()->Owner()), &walker);
    EXPECT_EQ(manager->currentPedestrianCount, 1);
    pool->ReturnToPool(&manager->spawnedNpcs[0].Get()->Owner());
    EXPECT_EQ(manager->currentPedestrianCount, 0);
    EXPECT_TRUE(manager->spawnedNpcs.empty());
}

TEST_F(TrafficManagerTest, WithoutMarkersOrCarsNothingSpawnsAndTheReasonIsLogged) {
    // Opened before the start, so that messages written during it are caught as well as those of
    // the ticks.
    engine::LogCapture log;
    manager->VehiclesPrefab.clear();
    manager->DeferredStart();
    FarRoads();
    manager->InitDistribution();
    for (int i = 0; i < 3; ++i) manager->SlowUpdate();
    EXPECT_EQ(manager->currentVehicleCount, 0);
    EXPECT_EQ(manager->currentPedestrianCount, 0);
    EXPECT_TRUE(log.Contains("no civilian weight markers"));
    EXPECT_TRUE(log.Contains("no car template to spawn"));
}

TEST_F(TrafficManagerTest, TheStartWaitsTwoSecondsAndABadMapLeavesNoTraffic) {
    // Valid JSON, but a list of numbers and not a road map; the pedestrian map below is never
    // written at all. The two names thus cover both kinds of failure.
    testing_support::WriteFile(contentDir, "Resources/Traffic/Broken.json", "[1, 2, 3]");
    engine::Files::SetDataPath(contentDir);
    engine::LogCapture log;
    manager->SerializedMapForVehicle = "Traffic/Broken";
    manager->SerializedMapForPedestrian = "Traffic/Missing";
    // 100 frames of 0.019 s make 1.9 s, just short of the two-second wait; the ten that follow
    // bring it to 2.1 s.
    Frames(100, 0.019f);
    EXPECT_FALSE(manager->awaked);
    Frames(10, 0.02f);
    EXPECT_TRUE(manager->awaked);
    // The far roads from SetUp are gone too: a failed load leaves an empty network and does not
    // keep the old one.
    EXPECT_TRUE(manager->RoadPoints().Empty());
    EXPECT_TRUE(log.Contains("Missing SerializedMapForPedestrian"));
    Frames(120, 0.02f);
    EXPECT_EQ(manager->currentVehicleCount, 0);
}

TEST_F(TrafficManagerTest, AManagerGoneOffBeforeItsStartStartsTwoSecondsAfterComingBack) {
    Frames(50, 0.02f);
    manager->Owner().SetActive(false);
    Frames(100, 0.02f);
    manager->Owner().SetActive(true);
    EXPECT_FALSE(manager->awaked);
    // The second spent before switching off does not count. 95 frames give 1.9 s since the return
    // and nothing has started; had the wait resumed, it would have ended after about 1 s.
    Frames(95, 0.02f);
    EXPECT_FALSE(manager->awaked);
    Frames(10, 0.02f);
    EXPECT_TRUE(manager->awaked);
}

TEST(TrafficManagerInstance, ThrowsBeforeOneIsRegistered) {
    engine::World world;
    try {
        TrafficManager::Instance();
        // Reached only if nothing was thrown. FAIL returns from the test instead of throwing, so
        // the handler below cannot hide it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "TrafficManager is not initialized");
    }
}

}  // namespace
