// The NPC seated in a traffic car: seated as a posed model with its hit box, getting out on
// its feet at the exit point of its case, thrown out as a ragdoll, and what a crime it is.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include <glm/geometric.hpp>

#include "../population/traffic/TrafficFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/VehicleSpecific.h"

using namespace game;
using traffic_testing::TrafficWorld;

namespace {

// Checks how the driver of a spawned traffic car sits, dies, steps out, is thrown out as a ragdoll
// and goes back to the pool. SetUp fills the shared templates first, because SpawnCar then asks
// the traffic manager for a car built from them; tests that need another template change it before
// that call. Each test then acts on the car's DummyDriver and, where the exit takes time, lets
// frames pass. Results are read from the NPC found in the pool, the car's emptied seat, the
// manager's pedestrian count and the player's standing with the police.
class DummyDriverTest : public TrafficWorld {
protected:
    void SetUp() override {
        TrafficWorld::SetUp();
        // A fixed seed makes random choices come out the same on each run.
        engine::Random::SetSeed(48);
        FarRoads();
        // The seated driver's model, its hit box, and the car's seat rig and exit points 2 to 4.
        DummyDriver* dummy = drivers->DefaultDriver.Get();
        engine::SceneObject& model = *dummy->DriverModel.Get();
        engine::SceneObject& metarig = Child(model, "metarig");
        // The model's hips stay at their default place here, so the 0.25 height a test later finds
        // on them can only come from the seat rig's pose.
        Child(metarig, "hips");
        engine::SceneObject& box = Inactive("Hit Box");
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<DriverStatus>();
        dummy->DriverVehStatusPrefab.Reset(&box);
        engine::SceneObject& specificObject = Inactive("Specific");
        auto* specific = specificObject.AddComponent<VehicleSpecific>();
        specific->DriverStatusPosition = glm::vec3(0.f, 0.3f, 0.f);
        // The two rigs differ only in height, 0.3 for the living pose and 0.1 for the dead one,
        // which is how the first test tells which pose was applied.
        for (const char* rig : {"Seat", "Dead Seat"}) {
            engine::SceneObject& seat = Child(specificObject, rig);
            seat.GetTransform().SetLocalPosition(glm::vec3(-0.4f, rig[0] == 'D' ? 0.1f : 0.3f, 0.2f));
            // The bones are nested under the same names as in the driver's model, metarig then
            // hips, so the two hierarchies match.
            Child(Child(seat, "metarig"), "hips").GetTransform().SetLocalPosition(glm::vec3(0.f, 0.25f, 0.f));
            (rig[0] == 'D' ? specific->SkeletonDead : specific->Skeleton).Reset(&seat.GetTransform());
        }
        saloon->VehicleSpecificPrefab.Reset(specific);
        for (const char* name : {"Pulled Out", "Forced Entry", "Dead Out"}) {
            engine::SceneObject& p = Child(saloon->Owner(), name);
            // The list's size is read before the point is added, so each point lands one unit
            // further out: with two entries already there, x is -4, then -5, then -6. The spacing
            // lets the distance checks tell one exit point from another.
            p.GetTransform().SetLocalPosition(glm::vec3(-2.f - float(saloon->VehiclePoints.EnterFromPositions.size()), 0.f, 0.f));
            saloon->VehiclePoints.EnterFromPositions.emplace_back(&p.GetTransform());
        }
        // The driver NPC turns on whoever disturbs it.
        engine::SceneObject& smart = Inactive("Smart Controller");
        smart.AddComponent<SmartHumanoidController>();
        auto* npc = npcTemplate->GetComponent<BaseNPC>();
        // The tests expect this controller to be the current one after a disturbance, and they
        // read its personalTargets.
        npc->Controllers.push_back({BaseNPC::NPCControllerType::Smart, {engine::Ref<engine::SceneObject>(&smart)}});
        // The exit tests read this collider's trigger flag to see that the NPC is solid again once
        // released.
        npcTemplate->AddComponent<engine::CapsuleCollider>();
        hero = &world->CreateObject("Hero").AddComponent<HitEntity>()->Owner();
        // Police() measures the player's relations, so the disturber has to belong to the player's
        // faction for a crime to show there.
        hero->GetComponent<HitEntity>()->Faction = Faction::Player;
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // A car spawned by the traffic manager, its driver seated.
    DrivableVehicle& SpawnCar() {
        const size_t before = manager->spawnedVehicle.size();
        manager->SlowUpdate();
        // A non-fatal check, since gtest's ASSERT macros only work in functions that return void.
        EXPECT_GT(manager->spawnedVehicle.size(), before);
        return *manager->spawnedVehicle.back().Get();
    }
    HitEntity* Disturber() { return hero->GetComponent<HitEntity>(); }
    float Police() { return FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police); }
    // The NPCs of the driver template out of the pool.
    int32_t NpcsOut() {
        BaseNPC* out[16] = {};
        return pool->GetItemInUse<BaseNPC>(std::span(out));
    }
    // Takes the last NPC in use, or null when none is out. The looping tests send their NPC home
    // after each case, so a later case does not pick up an earlier one.
    BaseNPC* LastNpc() {
        BaseNPC* out[16] = {};
        const int32_t n = pool->GetItemInUse<BaseNPC>(std::span(out));
        return n > 0 ? out[n - 1] : nullptr;
    }

    engine::SceneObject* hero = nullptr;
};

TEST_F(DummyDriverTest, ASeatedDriverIsAPosedModelWithItsHitBoxOnTheHips) {
    DrivableVehicle& car = SpawnCar();
    DummyDriver* dummy = car.DummyDriver.Get();
    ASSERT_NE(dummy, nullptr);
    // No frame has run since the spawn: the driver is expected to be seated by the time SpawnCar
    // returns.
    ASSERT_TRUE(dummy->HaveDriver());
    EXPECT_TRUE(dummy->driverOnVehicle);
    engine::SceneObject* model = dummy->initedDriverModel.Get();
    EXPECT_EQ(model->GetTransform().Parent(), &dummy->GetTransform());
    EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(-0.4f, 0.3f, 0.2f)) << "posed like the seat rig";
    EXPECT_EQ(model->GetTransform().FindChild("metarig/hips")->LocalPosition(), glm::vec3(0.f, 0.25f, 0.f));
    engine::SceneObject* box = dummy->driverStatusGO.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), model->GetTransform().FindChild("metarig/hips"));
    // This is DriverStatusPosition from SetUp, measured from the hips, so the box moves with that
    // bone.
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(0.f, 0.3f, 0.f));
    EXPECT_EQ(car.CurrentDriver.Get(), dummy->DriverStatus.Get()) << "the car knows who drives";
    EXPECT_EQ(dummy->DriverStatus->Faction, Faction::Civilian);

    // Dead in the seat: posed dead, the car's AI let go, the model stays.
    dummy->DriverDie();
    EXPECT_TRUE(dummy->DriverDead);
    EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(-0.4f, 0.1f, 0.2f));
    EXPECT_EQ(car.GetComponentInChildren<TrafficDriver>(), nullptr);
    // Death alone does not empty the seat; that takes InitOutOfVehicle or DropRagdoll.
    EXPECT_TRUE(dummy->HaveDriver());
}

// Pulled out, dead or getting out: the exit point of each case, the NPC fully released a
// frame later, the exit event once, the car stopped and its seat back in the pool.
TEST_F(DummyDriverTest, GettingOutTakesTheExitPointOfItsCase) {
    const struct {
        bool force, dead;
        const char* point;
        // A driver who leaves dead adds nothing to the pedestrian count, while a living one adds
        // one. The point names must match the car's child objects, as FindChild looks them up.
        int32_t pedestrians;
    } cases[] = {{true, false, "Pulled Out", 1}, {false, true, "Dead Out", 0}, {false, false, "EnterLeft", 1}};
    for (const auto& c : cases) {
        // Both baselines are taken before the spawn, so that they can be compared again once the
        // car and the NPC are home.
        const int32_t inUse = InPool(), walkers = manager->currentPedestrianCount;
        DrivableVehicle& car = SpawnCar();
        DummyDriver* dummy = car.DummyDriver.Get();
        ASSERT_NE(dummy, nullptr);
        // The death has to come before the exit request, because it decides which exit point is
        // used.
        if (c.dead) dummy->DriverDie();
        int exits = 0;
        dummy->DummyExitEvent = [&] { ++exits; };
        const float policeBefore = Police();
        dummy->InitOutOfVehicle(c.force, Disturber(), false);
        dummy->InitOutOfVehicle(c.force, Disturber(), false);  // asked twice, leaves once
        // The release is finished in a later frame, not inside InitOutOfVehicle, so the checks
        // have to wait.
        Frames(3);
        BaseNPC* npc = LastNpc();
        ASSERT_NE(npc, nullptr) << c.point;
        const engine::Transform* point = car.GetTransform().FindChild(c.point);
        ASSERT_NE(point, nullptr);
        EXPECT_LT(glm::distance(npc->GetTransform().Position(), point->Position()), 1e-3f) << c.point;
        // Without a parent the NPC no longer moves with the car, nor goes home with it, which is
        // why it is returned separately below.
        EXPECT_EQ(npc->GetTransform().Parent(), nullptr) << c.point;
        EXPECT_FALSE(npc->Owner().GetComponent<engine::Collider>()->IsTrigger()) << c.point;
        EXPECT_EQ(exits, 1) << c.point;
        EXPECT_EQ(car.DummyDriver.Get(), nullptr) << "the seat is empty";
        EXPECT_EQ(car.GetComponentInChildren<TrafficDriver>(), nullptr) << "nobody drives";
        EXPECT_EQ(manager->currentPedestrianCount, walkers + c.pedestrians) << c.point;
        auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
        ASSERT_NE(smart, nullptr) << c.point;
        EXPECT_EQ(smart->personalTargets.size(), 1u) << "turned on the disturber";
        // A forced exit costs exactly one point of police relations; the dead and the voluntary
        // exit leave the value as it was, even with a disturber given.
        EXPECT_EQ(Police(), c.force ? policeBefore - 1.f : policeBefore) << "only pulling a driver out is a crime";
        EXPECT_EQ(npc->QuietControllerType, BaseNPC::NPCControllerType::Pedestrian);
        // The car, then the NPC home: every count back.
        pool->ReturnToPool(&car.Owner());
        pool->ReturnToPool(&npc->Owner());
        EXPECT_EQ(InPool(), inUse) << c.point;
        // Returning the NPC has to take back exactly what its exit added: one for a living driver,
        // nothing for a dead one.
        EXPECT_EQ(manager->currentPedestrianCount, walkers) << c.point;
    }
}

TEST_F(DummyDriverTest, AVehicleWithFewExitPointsLetsTheDriverOutAtItsDoor) {
    // Only the list is cut; the point objects remain children of the car. A forced exit then finds
    // no entry of its own and falls back to EnterLeft, naming it in the log.
    saloon->VehiclePoints.EnterFromPositions.resize(2);
    DrivableVehicle& car = SpawnCar();
    engine::LogCapture log;
    car.DummyDriver->InitOutOfVehicle(true, Disturber(), false);
    Frames(3);
    BaseNPC* npc = LastNpc();
    ASSERT_NE(npc, nullptr);
    EXPECT_LT(glm::distance(npc->GetTransform().Position(), car.GetTransform().FindChild("EnterLeft")->Position()), 1e-3f);
    EXPECT_EQ(npc->GetTransform().Parent(), nullptr) << "released, not left in the car";
    EXPECT_FALSE(npc->Owner().GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_TRUE(log.Contains("EnterLeft"));
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
}

TEST_F(DummyDriverTest, ACarSentHomeWhileItsDriverGetsOutLeavesNothingHanging) {
    // Zero frames returns the car in the same frame as the exit request, one frame returns it with
    // the exit under way.
    for (int framesBefore : {0, 1}) {
        const int32_t inUse = InPool(), walkers = manager->currentPedestrianCount;
        DrivableVehicle& car = SpawnCar();
        car.DummyDriver->InitOutOfVehicle(true, Disturber(), false);
        Frames(framesBefore);
        pool->ReturnToPool(&car.Owner());
        // Gives any exit step still pending the chance to run after the car has gone, when it
        // could bring back an NPC or change a count.
        Frames(3);
        EXPECT_EQ(InPool(), inUse) << "the NPC half out went home with the car, after " << framesBefore;
        EXPECT_EQ(manager->currentPedestrianCount, walkers);
        EXPECT_EQ(NpcsOut(), 0);
    }
}

// Thrown out: an attack on the driver when it can get up, a crime when not, nothing without a
// disturber; a Gang driver is no friend of the police, so only the crime counts.
TEST_F(DummyDriverTest, AThrownOutDriverIsAnAttackOrACrime) {
    npcTemplate->GetComponent<BaseStatusNPC>()->Faction = Faction::Gang;
    const struct {
        bool disturber, canWakeUp;
        // For example, a disturber with a driver who cannot get up gives -1, while the same throw
        // with one who can gives 0.
        float policeChange;
    } cases[] = {{true, true, 0.f}, {true, false, -1.f}, {false, false, 0.f}};
    for (const auto& c : cases) {
        DrivableVehicle& car = SpawnCar();
        DummyDriver* dummy = car.DummyDriver.Get();
        int exits = 0;
        dummy->DummyExitEvent = [&] { ++exits; };
        const float before = Police();
        // No frames follow: the relations, the empty seat and the new NPC are all expected as soon
        // as the call returns.
        dummy->DropRagdoll(c.disturber ? Disturber() : nullptr, glm::vec3(0.f, 0.f, 1.f), c.canWakeUp, false, 0.f);
        EXPECT_EQ(Police(), before + c.policeChange) << c.disturber << c.canWakeUp;
        // DummyExitEvent stays silent for a ragdoll, so its listeners hear only of exits on foot.
        EXPECT_EQ(exits, 0) << "no exit on foot";
        EXPECT_EQ(car.DummyDriver.Get(), nullptr);
        EXPECT_EQ(car.GetComponentInChildren<TrafficDriver>(), nullptr);
        BaseNPC* npc = LastNpc();
        ASSERT_NE(npc, nullptr);
        if (c.disturber) {
            auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
            ASSERT_NE(smart, nullptr);
            EXPECT_EQ(smart->personalTargets.size(), 1u);
        }
        pool->ReturnToPool(&npc->Owner());
        pool->ReturnToPool(&car.Owner());
    }
}

TEST_F(DummyDriverTest, ADriverThrownIntoWaterKeepsItAndANonCombatNpcIsLogged) {
    // A humanoid driver without a combat controller.
    engine::SceneObject& humanoid = Inactive("Humanoid Driver");
    // Its Controllers list is left empty, so there is no Smart entry to turn on the disturber.
    auto* npc = humanoid.AddComponent<BaseNPC>();
    auto* status = humanoid.AddComponent<HumanoidStatusNPC>();
    status->Faction = Faction::Civilian;
    npc->StatusNpc.Reset(status);
    // The template is swapped before the spawn, so the car's driver is thrown out as this NPC.
    drivers->DefaultDriver->DriverNPC.Reset(&humanoid);
    DrivableVehicle& car = SpawnCar();
    engine::LogCapture log;
    car.DummyDriver->DropRagdoll(Disturber(), glm::vec3(1.f, 0.f, 0.f), false, true, 3.f);
    BaseNPC* thrown = LastNpc();
    ASSERT_NE(thrown, nullptr);
    auto* thrownStatus = thrown->Owner().GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(thrownStatus, nullptr);
    EXPECT_TRUE(thrownStatus->IsInWater);
    // The stored height lies 1.6 below the one passed in: 3 becomes 1.4. The float comparison
    // allows for rounding.
    EXPECT_FLOAT_EQ(thrownStatus->LastWaterHeight, 3.f - 1.6f);
    EXPECT_TRUE(log.Contains("SmartHumanoidController")) << "the missing combat controller is logged";
    EXPECT_EQ(car.DummyDriver.Get(), nullptr) << "the drop went on";
}

}  // namespace
